// Resource ids of the grand tour's script (the same values as tourlayout.h).
#pragma once

#define IDD_GT_TOPTEN 10
#define IDC_GT_TOPTEN_OK 20
