/* Resource ids of the launcher: icons, menu commands, private window messages and the string
   table. A menu command or private message has the id of the string-table text that names it,
   as a setting has the id of the text that describes it (ParmId.h). Plain #defines, so that the
   resource script can include this header. */
#ifndef TAVRIN_RESOURCE_H
#define TAVRIN_RESOURCE_H

#include "ErrorId.h"
#include "ParmId.h"

/* ---- Icons ---- */
#define IDI_TAVRIN 145    /* the program and every window class it registers */
#define IDI_TRAY 155      /* the notification-area icon */
#define IDI_CMDBUTTON 150 /* a command button whose file gives no icon (16 colours) */
#define IDI_DIRBUTTON 151 /* a panel button without an icon file of its own (16 colours) */

/* ---- Menu commands of the top window's popup menu ---- */
#define IDM_EXIT 5145
#define IDM_BUTTONSETTING 5146
#define IDM_DESIGNSETTING 5147
#define IDM_VERSION 5170
#define IDM_HELP 5225
#define IDM_ENVSETTING 5226
#define IDM_LINKPANEL 5255

/* ---- Private window messages ---- */
#define WM_NEWPANEL 5142        /* posted to a panel: open the sub-panel of button lParam */
#define WM_CLOSEPANEL 5143      /* sent to a sub-panel: close (hide) it and its sub-panels */
#define WM_CMDWNDCLOSED 5201    /* button-settings window to the top window */
#define WM_DESIGNWNDCLOSED 5202 /* design window to the top window */
#define WM_ENVWNDCLOSED 5227    /* behaviour window to the top window */
#define WM_HIDECHILDPANELS 5734 /* to a panel: close the linked sub-panels below it */
/* Posted to the top window when the last App::CallScope closes while a rebuild or an exit
   waits (App.h). */
#define WM_RESUMEDEFERRED 5901

/* The dialogs' ids are in their parts' headers: DropCtlDlgRes.h (panels), AboutDlgRes.h (about),
   and the settings windows' own. */

/* ---- Texts of the launcher's own ---- */
#define IDS_MSG_PARTIALREAD 5910          /* data file read only in part; original kept */
#define IDS_MSG_PARTIALREAD_NOBACKUP 5911 /* the same, but no copy could be kept */
#define IDS_MSG_SAVEFAILED 5912           /* the data file could not be written at exit */
#define IDS_MSG_PARTIALREAD_SWITCH 5913   /* read in part at a switch; original kept */
#define IDS_MSG_UNREADABLE 5914           /* data file not readable at all at start-up */
#define IDS_MSG_FOLDERNAME 5915           /* the program folder's name cannot be used */
#define IDS_MSG_FOLDERTOOLONG 5916        /* the program folder's path is too long */
#define IDS_MSG_NAMENOTSTORED 5918        /* dropped or chosen files whose names cannot be kept */
#define IDS_MSG_MORENAMES 5919            /* the count of such names beyond the listed ones */
#define IDS_HELPURL 5920                  /* address of the online help page */
#define IDS_PLUGINURL 5921                /* address of the page where plug-ins are found */

#endif /* TAVRIN_RESOURCE_H */
