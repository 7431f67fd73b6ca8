// A map description compiled from memory for the board's tests: errors
// fail the test; the layout is done, and with bNodes the node set-up too.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/gtldata.h"

inline std::unique_ptr<CGtlData> CompileMap(const std::string& text, bool bNodes = false) {
    auto d = std::make_unique<CGtlData>();
    d->m_fnReport = [](const char* t, const char* c) { ADD_FAILURE() << c << " " << t; };
    d->CompileText(text.data(), text.size());
    d->LayoutMap();
    if (bNodes) d->SetUpNodes();
    return d;
}
