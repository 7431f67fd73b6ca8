// Resource ids of the kernel's test plug-in.
#define IDB_TESTART 101
#define IDS_HELLO 7
#define IDS_SECOND 8
#define IDD_TEST 201
#define IDC_EDIT 301
