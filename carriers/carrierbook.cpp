// bookCarried: the bookings that the carrier deliveries share for the amount they carry.
#include "carriers/carriers.h"

void bookCarried(const int& l2, const float& divact, const bool toDestination, const int& nd2) {
    for (int i = 1; i <= 10 && opr2.intern(l2, i) != 0; ++i) {
        const int cr = opr2.intern(l2, i);
        dv1.divmon(cr) = dv1.divmon(cr) + divact;
        sy3.qdiv(18, dv1.idvsta(cr)) = sy3.qdiv(18, dv1.idvsta(cr)) + divact;
    }
    if (toDestination) {
        const int idnd = dv1.idvsta(nd2);
        sy3.qdiv(19, idnd) = sy3.qdiv(19, idnd) + divact;
        dv1.divmon(nd2) = dv1.divmon(nd2) + divact;
    }
}
