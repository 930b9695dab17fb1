// Resource ids of the base-class tests.
#ifndef TAVRIN_BASELIBTEST_H
#define TAVRIN_BASELIBTEST_H

#define IDD_TEST 100
#define IDC_TEST_EDIT 200

#endif
