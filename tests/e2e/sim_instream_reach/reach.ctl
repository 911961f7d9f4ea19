# Control file, keyed form
Title_1 = Instream reach: node by node reservation
Title_2 = A reach over a junction and a junior tributary ditch
Starting_Year = 1990
Ending_Year = 1990
Time_Step = Monthly
Year_Type = CYR
Output_Units = CFS
Streamflow_Type = 1
Demand_Type = 1
Detailed_Output = 0
Significant_Figures = 2
Instream_Flow_Type = 1
Well_Control = 0
