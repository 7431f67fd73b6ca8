// Compiling the description file: read it whole, then compile it from
// memory. Errors are shown in message boxes unless the caller set its own
// report function.
#include <cstdio>
#include <cstring>
#include <string>

#include "board/gtldata.h"
#include "win16.h"

BOOL CGtlData::Compile(const char* pszFileName) {
    if (!TablesOk()) return FALSE;
    const char* name = pszFileName ? pszFileName : "";
    size_t n = strnlen(name, MAP_NAME_LENGTH);
    memcpy(m_szFileName, name, n);
    m_szFileName[n] = '\0';
    if (!m_fnReport)
        m_fnReport = [](const char* pszText, const char* pszCaption) { MessageBox(nullptr, pszText, pszCaption, MB_OK); };
    FILE* f = std::fopen(name, "r");
    if (!f) {
        char text[64];
        snprintf(text, sizeof text, "CGtlData::Compile -- Error code %i", GTL_ERR_OPEN);
        ReportError(nullptr, text);
        return FALSE;
    }
    std::string text;
    char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, got);
    std::fclose(f);
    CompileText(text.data(), text.size());
    return TRUE;
}
