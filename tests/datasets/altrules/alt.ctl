# Plan and alternate-point rule data set: control file, keyed form
Title_1 = Plan and alternate-point rule data set
Title_2 = An import, plans, ditches and a well above a compact plan
Starting_Year = 1990
Ending_Year = 1990
Time_Step = Monthly
Year_Type = CYR
Output_Units = CFS
Streamflow_Type = 1
Demand_Type = 1
Detailed_Output = 0
Instream_Flow_Type = 0
Well_Control = 1
