/* Resource ids of the set-up program Seting.exe (shared by Seting.rc and the page code). */
#ifndef TAVRIN_SETING_RESOURCE_H
#define TAVRIN_SETING_RESOURCE_H

#define IDI_SETING 101

/* Pages of the wizard. */
#define IDD_WELCOME 135
#define IDD_IMPORT 136
#define IDD_DESIGN 137

/* Pictures: the sheet's watermark and header, and each design preset's sample panel. */
#define IDB_HEADER 136
#define IDB_WATERMARK 138
#define IDB_DESIGN_GREEN 131
#define IDB_DESIGN_SILVER 132
#define IDB_DESIGN_BLUE 133
#define IDB_DESIGN_VIOLET 139

/* Welcome page. */
#define IDC_README 1001

/* Design page: one radio button a preset, in preset order, and the picture under each. */
#define IDC_DESIGN_FIRST 1000
#define IDC_DESIGN_LAST 1003
#define IDC_DESIGN_PICTURE_FIRST 1010
#define IDC_DESIGN_PICTURE_LAST 1013

/* Import page: one radio button an importer (desktop, Start menu, Start menu of all users). */
#define IDC_IMPORT_FIRST 1000
#define IDC_IMPORT_LAST 1002

/* Texts: the program folder's name cannot be used; its path is too long. */
#define IDS_MSG_FOLDERNAME 5915
#define IDS_MSG_FOLDERTOOLONG 5916

#endif /* TAVRIN_SETING_RESOURCE_H */
