# Daily baseflow test data set: control file, one value a line (a cfs for a day is 1 af)
Daily baseflow test data set
Two gauges and a ditch with returns
1990        Starting year
1990        Ending year
2           Output units: af
0           Evaporation mode
1           Stream flow type: gauge totals
0           Precipitation stations
1           Evaporation stations
-1          Delay tables: number and count before the values
1.0         Acre-feet in a cfs-day
1.9835      Base flow factor
1.9835      Demand factor
1.0         Instream demand factor
1.0         Content factor
1.0         Evaporation factor
1.0         Precipitation factor
  CYR       Year type
1           Demand type
0           Detailed output
0           Reoperation
0           Instream flow reaches
0           Call switch
NA          Call ID
1           Daily time step
0           Wells on
0.          Maximum stream loss
0           Recovery program
0           Annual time series
0           Variable efficiency
0           Sprinklers
0.          Soil moisture depth
0           Significant figures
