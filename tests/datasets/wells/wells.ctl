# Control file, keyed form
Title_1 = Wells: pumping, stream depletion and returns
Title_2 = One sole-source well between the gauge and its return node
Starting_Year = 1990
Ending_Year = 1990
Time_Step = Monthly
Year_Type = CYR
Output_Units = CFS
Streamflow_Type = 1
Demand_Type = 1
Detailed_Output = 0
Significant_Figures = 2
Instream_Flow_Type = 0
Well_Control = 1
