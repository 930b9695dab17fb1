/* String-table ids of the messages that toollib::UserException shows. Plain #defines so that
   resource scripts can include this header. */
#ifndef TAVRIN_ERRORID_H
#define TAVRIN_ERRORID_H

#define IDS_ERR_CREATEWINDOW 5250 /* "Windowの生成に失敗しました" */
#define IDS_ERR_DYNAMICCAST 5251  /* "dynamic_cast失敗" */
#define IDS_ERR_NEW 5252          /* "New失敗" */
#define IDS_ERR_LOCALALLOC 5253   /* "LocalAlloc失敗" */
#define IDS_ERR_PROCESS 5268      /* "処理の失敗" */

#endif /* TAVRIN_ERRORID_H */
