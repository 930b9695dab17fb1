/* Resource ids of the version dialog (AboutDlg.rc). Plain #defines, so that the resource script
   can include this header. */
#ifndef TAVRIN_ABOUTDLGRES_H
#define TAVRIN_ABOUTDLGRES_H

#define IDI_ABOUT 156 /* the program icon in the dialog */

/* Its one text box; its buttons are IDOK ("閉じる") and IDCANCEL (the plug-in page). */
#define IDD_ABOUT 100
#define IDC_ABOUTTEXT 1007

#endif /* TAVRIN_ABOUTDLGRES_H */
