// Resource ids of the combo-button library.
#pragma once

#define IDI_STACKPICK 101
#define IDD_COMBOSELECT 102
#define IDC_COMBOLIST 1001
