# Every-rule data set: control file, keyed form. Detailed output 94 logs every call the
# simulation makes (" Execut; Call 11-DivCar " and the like).
Title_1 = Every rule type
Title_2 = The basin data set with a rule of every type but 19 switched on
Starting_Year = 1990
Ending_Year = 1991
Time_Step = Monthly
Year_Type = WYR
Output_Units = CFS
Streamflow_Type = 1
Demand_Type = 1
Detailed_Output = 94
Instream_Flow_Type = 1
Well_Control = 1
San_Juan_RIP = 1
Variable_Efficiency = 1
Annual_Time_Series = 1
Sprinkler_Approach = 1
Soil_Moisture_Depth = 1.0
Significant_Figures = 2
