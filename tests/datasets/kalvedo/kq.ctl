# Named reservoir storage program data set: control file, keyed form
Title_1 = Named reservoir storage program data set
Title_2 = A gauge and a tributary above the reservoir, a senior ditch below
Starting_Year = 1990
Ending_Year = 1990
Time_Step = Monthly
Year_Type = WYR
Output_Units = CFS
Streamflow_Type = 1
Demand_Type = 1
Detailed_Output = 0
Instream_Flow_Type = 0
Well_Control = 0
