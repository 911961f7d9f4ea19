# Compact rule data set: control file, keyed form
Title_1 = Compact rule data set
Title_2 = Two gauges above two state-line stations, one compact rule of each type
Starting_Year = 1990
Ending_Year = 1990
Time_Step = Monthly
Year_Type = CYR
Output_Units = CFS
Streamflow_Type = 1
Demand_Type = 1
Detailed_Output = 0
Instream_Flow_Type = 0
Well_Control = 0
