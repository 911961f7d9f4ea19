# Control file, keyed form
Title_1 = Creek: a daily example
Title_2 = Two ditches, returns on the same day and over three days
Starting_Year = 1990
Ending_Year = 1991
Time_Step = Daily
Year_Type = CYR
Output_Units = CFS
Streamflow_Type = 1
Demand_Type = 1
Detailed_Output = 0
Significant_Figures = 2
Instream_Flow_Type = 0
Well_Control = 0
