// dattim_string: a stamp as "yyyy-mm-dd hh:mm:ss.mmm" (the hundredths shown as milliseconds).
#include "control.h"

void dattim_string(const FVec<int, 3>& idate, const FVec<int, 4>& itime,
                   FStr<23>& formatted_string) {
    int ms = itime(4) * 10;
    io::formatToString(formatted_string,
                       "(i4.4,'-',i2.2,'-',i2.2,' ',i2.2,':',i2.2,':',i2.2,'.',i3.3)", idate(1),
                       idate(2), idate(3), itime(1), itime(2), itime(3), ms);
}
