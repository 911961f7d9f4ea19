# Rivers test data set: control file, keyed form
Title_1 = Basin test data set
Title_2 = Eight river nodes with a tributary, two ditches and an instream reach
Starting_Year = 1990
Ending_Year = 1991
Time_Step = Monthly
Year_Type = WYR
Output_Units = CFS
Streamflow_Type = 1
Demand_Type = 1
Detailed_Output = 0
Instream_Flow_Type = 1
Well_Control = 0
