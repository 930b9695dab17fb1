// Resource and control ids of the scheduled-command library.
#pragma once

#define IDI_HORALY 131
#define IDD_SCHEDULE 130

// Key ids of the stored texts, also the ids of the rows' path fields in the dialog.
#define IDC_SSCH1 104
#define IDC_SSCH2 117
#define IDC_SSCH3 118
#define IDC_SSCH4 119
#define IDC_SSCH5 120
#define IDC_SSCH6 121
#define IDC_SCMD1 111
#define IDC_SCMD2 123
#define IDC_SCMD3 124
#define IDC_SCMD4 125
#define IDC_SCMD5 126
#define IDC_SCMD6 127

// The dialog's rows: month, day, hour, minute and weekday lists, then the set button.
#define IDC_MONTH1 1001
#define IDC_DAY1 1002
#define IDC_HOUR1 1003
#define IDC_MINUTE1 1004
#define IDC_WEEKDAY1 1005
#define IDC_SET1 1007
#define IDC_MONTH2 1008
#define IDC_DAY2 1009
#define IDC_HOUR2 1010
#define IDC_MINUTE2 1011
#define IDC_WEEKDAY2 1012
#define IDC_SET2 1013
#define IDC_MONTH3 1019
#define IDC_DAY3 1020
#define IDC_HOUR3 1021
#define IDC_MINUTE3 1022
#define IDC_WEEKDAY3 1023
#define IDC_SET3 1014
#define IDC_MONTH4 1024
#define IDC_DAY4 1025
#define IDC_HOUR4 1026
#define IDC_MINUTE4 1027
#define IDC_WEEKDAY4 1028
#define IDC_SET4 1015
#define IDC_MONTH5 1029
#define IDC_DAY5 1030
#define IDC_HOUR5 1031
#define IDC_MINUTE5 1032
#define IDC_WEEKDAY5 1033
#define IDC_SET5 1016
#define IDC_MONTH6 1034
#define IDC_DAY6 1035
#define IDC_HOUR6 1036
#define IDC_MINUTE6 1037
#define IDC_WEEKDAY6 1038
#define IDC_SET6 1017
#define IDC_ALLBUTTONS 1039
