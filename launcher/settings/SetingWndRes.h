/* Resource ids of the design and behaviour windows (SetingWnd.rc): page templates, page icons and
   the controls of the windows and their pages. Control ids are per page, so pages share some.
   Plain #defines, so that the resource script can include this header. */
#ifndef TAVRIN_SETINGWNDRES_H
#define TAVRIN_SETINGWNDRES_H

/* ---- Page templates ---- */
#define IDD_DESIGN_BUTTON 163
#define IDD_DESIGN_PANEL 165
#define IDD_DESIGN_CAPTION 167
#define IDD_DESIGN_TOOLTIP 169
#define IDD_ENV_ALL 161
#define IDD_ENV_SUBPANEL 162
#define IDD_ENV_MOUSE 172
#define IDD_ENV_KEY 174

/* ---- Page icons (row 0 of the behaviour window shows the program's icon 145) ---- */
#define IDI_PAGE_BUTTON 161
#define IDI_PAGE_PANEL 146
#define IDI_PAGE_CAPTION 163
#define IDI_PAGE_TOOLTIP 164
#define IDI_PAGE_SUBPANEL 162
#define IDI_PAGE_MOUSE 172
#define IDI_PAGE_KEYBOARD 183

/* ---- The windows' own controls ---- */
#define IDC_SETING_UPDATE 5155
#define IDC_SETING_CANCEL 5156
#define IDC_SETING_PAGELIST 5242

/* ---- Design pages ---- */
#define IDC_DESIGN_HEADING 5186
#define IDC_BTN_ROOTSIZE 5300
#define IDC_BTN_ROOTSPIN 1025
#define IDC_BTN_OTHERSIZE 5301
#define IDC_BTN_OTHERSPIN 5237
#define IDC_BTN_FLAT 5180
#define IDC_BTN_SAMPLE 5243
#define IDC_BTN_COLOR 5181
#define IDC_BTN_SHRINK 5192
#define IDC_BTN_ENLARGE 5195
#define IDC_BTN_EDGE_NORMAL 1019
#define IDC_BTN_EDGE_COLOR 1021
#define IDC_BTN_EDGE_NONE 1020
#define IDC_BTN_EDGE_ROUND 1022
#define IDC_BTN_EDGE_FOLDER 1023
#define IDC_BTN_EDGE_COLORTHIN 1024

#define IDC_PNL_BITMAP 5183
#define IDC_PNL_BROWSE 5184
#define IDC_PNL_SPACEW 5193
#define IDC_PNL_SPACEWSPIN 1034
#define IDC_PNL_SPACEH 5194
#define IDC_PNL_SPACEHSPIN 1035
#define IDC_PNL_SAMPLE 1033
#define IDC_PNL_COLOR 5185
#define IDC_PNL_EDGE_RAISED 5196
#define IDC_PNL_EDGE_SUNKEN 5197
#define IDC_PNL_EDGE_BLACK 5201
#define IDC_PNL_EDGE_NONE 5202
#define IDC_PNL_ALPHA 5222
#define IDC_PNL_KEYFLAG 5203
#define IDC_PNL_KEYSAMPLE 1032
#define IDC_PNL_KEYCOLOR 5199

#define IDC_CAP_BITMAP 5183
#define IDC_CAP_BROWSE 5189
#define IDC_CAP_SIZE 5190
#define IDC_CAP_SIZESPIN 1030
#define IDC_CAP_SAMPLE 1031
#define IDC_CAP_COLOR 5187
#define IDC_CAP_PLUGIN 5254
#define IDC_CAP_PLUGINADD 1019
#define IDC_CAP_PLUGINDEL 1020

#define IDC_TIP_FONT 1037
#define IDC_TIP_FONTSIZE 1038
#define IDC_TIP_FONTCHANGE 1039
#define IDC_TIP_SAMPLE 1040
#define IDC_TIP_COLOR 1041
#define IDC_TIP_EDGE 1042

/* ---- Behaviour pages ---- */
#define IDC_ENV_HEADING 5229
#define IDC_ALL_IDLELABEL 5233
#define IDC_ALL_IDLEMODE 5231
#define IDC_ALL_IDLESECONDS 5232
#define IDC_ALL_IDLESPIN 5234
#define IDC_MOUSE_SHOWONLY 1054
#define IDC_MOUSE_MOVECURSOR 1052
#define IDC_MOUSE_MOVEPANEL 1053

#endif /* TAVRIN_SETINGWNDRES_H */
