# Control file, keyed form
Title_1 = Split decrees: bypass, exchange and plan credit of a direct flow right's decree
Title_2 = A main stem and a tributary that meet at a senior ditch above the outlet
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
Well_Control = 0
