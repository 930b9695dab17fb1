/* Resource ids of the dropped-files dialog (DropCtlDlg.rc). Plain #defines, so that the resource
   script can include this header. */
#ifndef TAVRIN_DROPCTLDLGRES_H
#define TAVRIN_DROPCTLDLGRES_H

/* The path list, and the buttons whose ids are its three results' commands (run, add as
   buttons, IDCANCEL). */
#define IDD_DROPCTL 171
#define IDC_DROPPATHS 1007
#define IDC_DROPOPEN 3
#define IDC_DROPADD 1

#endif /* TAVRIN_DROPCTLDLGRES_H */
