# Demo basin: control file, keyed form
Title_1 = Demo basin
Title_2 = Three ditches with return flows, a tributary and an instream reach
Starting_Year = 1990
Ending_Year = 1991
Time_Step = Monthly
Year_Type = WYR
Output_Units = ACFT
Streamflow_Type = 1
Demand_Type = 1
Detailed_Output = 0
Significant_Figures = 0
Instream_Flow_Type = 1
Well_Control = 0
