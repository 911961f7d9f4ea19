# Control file, keyed form
Title_1 = Plan wells: a well tied to an augmentation plan, augmentation and recharge wells
Title_2 = The tied well's depletion becomes plan obligations met by the river and a second well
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
