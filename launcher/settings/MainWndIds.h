/* Resource ids of the button-settings window (dialog 173): its controls and icons. Plain
   #defines, so that the resource script can include this header. */
#ifndef TAVRIN_MAINWNDIDS_H
#define TAVRIN_MAINWNDIDS_H

#define IDD_BUTTONSETTING 173

/* ---- Icons: the plug-in button (the plug-in chooser's icon) and the tool buttons ---- */
#define IDI_PLUGINBUTTON 160
#define IDI_TOOLICON 174      /* change the icon */
#define IDI_TOOLADDPANEL 175  /* add a panel */
#define IDI_TOOLADDCMD 176    /* add a command */
#define IDI_TOOLDELETE 177    /* delete */
#define IDI_TOOLCOPY 178      /* copy a command */
#define IDI_TOOLADDPLUGIN 179 /* add a plug-in button */
#define IDI_TOOLPLUGIN 180    /* plug-in settings */
#define IDI_TOOLOPEN 181      /* choose a file; load a data file */

/* ---- Controls ---- */
#define IDC_BS_PREVIEW 1045
#define IDC_BS_DATAFILE 1046
#define IDC_BS_TREE 4117
#define IDC_BS_UPDATE 5061
#define IDC_BS_CANCEL 5063
#define IDC_BS_BROWSE 5157
#define IDC_BS_ADDCMD 5158
#define IDC_BS_DELETE 5159
#define IDC_BS_COPY 5160
#define IDC_BS_ADDPANEL 5162
#define IDC_BS_CHANGEICON 5164
#define IDC_BS_ADDPLUGIN 5191
#define IDC_BS_PLUGINSETTING 5206
#define IDC_BS_SIZELABEL 5207
#define IDC_BS_TYPELABEL 5208
#define IDC_BS_DIRLABEL 5209
#define IDC_BS_NAMELABEL 5210
#define IDC_BS_VALUELABEL 5211
#define IDC_BS_ICONLABEL 5212
#define IDC_BS_OPTIONLABEL 5213
#define IDC_BS_TYPE 5214
#define IDC_BS_HINT 5215
#define IDC_BS_NAME 5216
#define IDC_BS_VALUE 5217
#define IDC_BS_OPTION 5218
#define IDC_BS_WORK 5219
#define IDC_BS_SIZE 5220
#define IDC_BS_DIRECTION 5221
#define IDC_BS_FILELABEL 5222
#define IDC_BS_LOADFILE 5223
#define IDC_BS_NONE 5224
#define IDC_BS_WORKLABEL 5236
#define IDC_BS_ICONFILE 5238

#endif /* TAVRIN_MAINWNDIDS_H */
