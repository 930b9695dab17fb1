/* Resource ids of the plug-in chooser (PluginSelectDlg.rc). Plain #defines, so that the
   resource script can include this header. */
#ifndef TAVRIN_PLUGINSELECTDLGRES_H
#define TAVRIN_PLUGINSELECTDLGRES_H

#define IDD_PLUGINSELECT 159
#define IDI_PLUGINSELECT 160 /* the plug shown beside the buttons */
#define IDC_PLUGINLIST 1020  /* report list: description and version of each plug-in */
#define IDC_PLUGINEMPTY 1021 /* shown instead of a choice when no plug-in fits */
#define IDC_PLUGINADD 5155   /* "追  加": choose the selected row */
#define IDC_PLUGINCANCEL 5156 /* "取　消" */

#endif /* TAVRIN_PLUGINSELECTDLGRES_H */
