# Reservoir test data set: control file, keyed form
Title_1 = Reservoir test data set
Title_2 = One reservoir with two accounts and two storage rights above a node and the outlet
Starting_Year = 1990
Ending_Year = 1990
Time_Step = Monthly
Year_Type = WYR
Output_Units = ACFT
Streamflow_Type = 1
Demand_Type = 1
Detailed_Output = 0
