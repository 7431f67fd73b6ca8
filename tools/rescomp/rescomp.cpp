// rescomp: turns a module's resource script (.rc) into a C++ table that is
// compiled into the module.
//
//   rescomp [-I dir]... [-d depfile] -o out.cpp [script.rc]
//
// Without a script the table is empty. Files named in the script (and
// #include'd headers) are searched in the script's folder, then in each -I
// folder in order.
//
// The script language is the subset the system's modules use:
//   #include "x.h", #define NAME value, #undef, #ifdef/#ifndef/#if 0|1/#else/
//   #endif, // and /* */ comments;
//   name BITMAP "file.bmp"      the packed DIB (file without its 14-byte header)
//   name CURSOR "file.cur"      the file's bytes
//   name ICON|FONT|RCDATA "f"   the file's bytes (the classic numbered types)
//   name WAVE "file.wav"        any other type word: a named type, raw bytes
//   STRINGTABLE BEGIN id, "text" ... END
//   name DIALOG x, y, cx, cy  [STYLE s] [CAPTION "t"] [FONT pt, "face"]
//        [CLASS "c"] [MENU m]  BEGIN controls END
// with the controls CONTROL, PUSHBUTTON, DEFPUSHBUTTON, LTEXT, CTEXT, RTEXT,
// EDITTEXT, GROUPBOX, CHECKBOX, AUTOCHECKBOX, RADIOBUTTON, AUTORADIOBUTTON,
// SCROLLBAR, LISTBOX, COMBOBOX and ICON. Memory options (PRELOAD, MOVEABLE,
// DISCARDABLE, ...) are accepted and ignored. A name is a number (literal or
// #define'd) or else a string, kept in upper case.
//
// Dialog templates are written in the platform's layout (little endian,
// strings zero-terminated): u32 style, i16 x, y, cx, cy, u16 item count,
// str menu, str class, str caption, [DS_SETFONT: u16 point size, str face],
// then per item i16 x, y, cx, cy, u16 id, u32 style, str class, str text.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<std::string> g_dirs;
std::set<std::string> g_deps;
std::map<std::string, std::string> g_defines;

std::string upper(std::string s) {
    for (char& c : s) c = (char)std::toupper((unsigned char)c);
    return s;
}

bool read_whole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::string dir_of(const std::string& p) {
    size_t s = p.find_last_of('/');
    return s == std::string::npos ? "." : p.substr(0, s);
}

// The path of `rel` ("/"-separated) under `dir`, each component matched
// without regard to case when it does not match exactly; empty if none.
std::string match_path(const std::string& dir, const std::string& rel) {
    namespace fs = std::filesystem;
    fs::path cur = dir.empty() ? fs::path("/") : fs::path(dir);
    std::stringstream parts(rel);
    std::string part;
    std::error_code ec;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            cur = cur.parent_path();
            continue;
        }
        if (fs::exists(cur / part, ec)) {
            cur /= part;
            continue;
        }
        std::string found;
        for (const auto& e : fs::directory_iterator(cur, ec)) {
            std::string n = e.path().filename().string();
            if (upper(n) == upper(part) && (found.empty() || n < found)) found = n;
        }
        if (found.empty()) return "";
        cur /= found;
    }
    return fs::is_regular_file(cur, ec) ? cur.string() : "";
}

// Finds a file named in the script: as given when absolute, else in the
// script's folder and the extra folders; backslashes count as slashes and
// names are matched without regard to case, as on the system's own disks.
std::string find_file(const std::string& name, const std::string& from_dir) {
    std::string n = name;
    for (char& c : n)
        if (c == '\\') c = '/';
    std::vector<std::string> dirs;
    if (!n.empty() && n[0] == '/') {
        dirs.push_back("");
    } else {
        dirs.push_back(from_dir);
        for (const auto& d : g_dirs) dirs.push_back(d);
    }
    for (const auto& d : dirs) {
        std::string p = match_path(d, n);
        if (!p.empty()) return p;
    }
    std::string where;
    for (const auto& d : dirs) where += " " + (d.empty() ? std::string("/") : d);
    throw Error("cannot find \"" + name + "\" (looked in" + where + ")");
}

// ---- lexer ------------------------------------------------------------------------------

enum class Tok { End, Ident, Number, String, Punct };
struct Token {
    Tok kind = Tok::End;
    std::string text;  // identifier, string contents, punctuation
    long value = 0;
    std::string where;
};

struct Source {
    std::string text;
    size_t pos = 0;
    int line = 1;
    std::string file;
    bool macro = false;  // the value of a #define being read
    bool header = false; // a C header: only its directives count
};

// Preprocessed tokens of the whole script (directives handled here).
class Lexer {
public:
    explicit Lexer(const std::string& path) { push_file(path); }

    Token next() {
        for (;;) {
            if (stack_.empty()) return Token{};
            Token t;
            if (!lex(stack_.back(), t)) {
                if (!stack_.back().macro && stack_.size() == 1 && !active_.empty())
                    throw Error(stack_.back().file + ": missing #endif");
                if (stack_.back().macro) --macro_depth_;
                stack_.pop_back();
                continue;
            }
            if (t.kind == Tok::Ident) {
                auto it = g_defines.find(t.text);
                if (it != g_defines.end() && macro_depth_ < 32) {
                    // A #define'd word stands for its value.
                    Source m;
                    m.text = it->second;
                    m.file = t.where;
                    m.macro = true;
                    ++macro_depth_;
                    stack_.push_back(std::move(m));
                    continue;
                }
            }
            return t;
        }
    }

    Token peek() {
        if (!peeked_) {
            peek_ = next();
            peeked_ = true;
        }
        return peek_;
    }
    Token take() {
        if (peeked_) {
            peeked_ = false;
            return peek_;
        }
        return next();
    }

private:
    std::vector<Source> stack_;
    std::vector<bool> active_;     // #if nesting
    int macro_depth_ = 0;
    Token peek_;
    bool peeked_ = false;

    bool active() const {
        for (bool a : active_)
            if (!a) return false;
        return true;
    }

    void push_file(const std::string& path) {
        Source s;
        if (!read_whole(path, s.text)) throw Error("cannot read " + path);
        s.file = path;
        size_t dot = path.find_last_of('.');
        std::string ext = dot == std::string::npos ? "" : upper(path.substr(dot));
        s.header = !stack_.empty() && (ext == ".H" || ext == ".HPP" || ext == ".C" || ext == ".CPP");
        g_deps.insert(path);
        if (stack_.size() > 32) throw Error("#include nested too deeply at " + path);
        stack_.push_back(std::move(s));
    }

    static void skip_space(Source& s, bool stop_at_newline) {
        while (s.pos < s.text.size()) {
            char c = s.text[s.pos];
            if (c == '\n') {
                if (stop_at_newline) return;
                ++s.line;
                ++s.pos;
            } else if (std::isspace((unsigned char)c)) {
                ++s.pos;
            } else if (c == '/' && s.pos + 1 < s.text.size() && s.text[s.pos + 1] == '/') {
                while (s.pos < s.text.size() && s.text[s.pos] != '\n') ++s.pos;
            } else if (c == '/' && s.pos + 1 < s.text.size() && s.text[s.pos + 1] == '*') {
                s.pos += 2;
                while (s.pos + 1 < s.text.size() && !(s.text[s.pos] == '*' && s.text[s.pos + 1] == '/')) {
                    if (s.text[s.pos] == '\n') ++s.line;
                    ++s.pos;
                }
                s.pos = std::min(s.text.size(), s.pos + 2);
            } else if (c == '\\' && s.pos + 1 < s.text.size() && s.text[s.pos + 1] == '\n') {
                s.pos += 2;
                ++s.line;
            } else {
                return;
            }
        }
    }

    std::string rest_of_line(Source& s) {
        std::string out;
        while (s.pos < s.text.size() && s.text[s.pos] != '\n') {
            if (s.text[s.pos] == '\\' && s.pos + 1 < s.text.size() && s.text[s.pos + 1] == '\n') {
                s.pos += 2;
                ++s.line;
                continue;
            }
            if (s.text[s.pos] == '/' && s.pos + 1 < s.text.size() &&
                (s.text[s.pos + 1] == '/' || s.text[s.pos + 1] == '*')) {
                if (s.text[s.pos + 1] == '/') {
                    while (s.pos < s.text.size() && s.text[s.pos] != '\n') ++s.pos;
                    break;
                }
                skip_space(s, true);
                out += ' ';
                continue;
            }
            out += s.text[s.pos++];
        }
        size_t b = out.find_first_not_of(" \t\r");
        size_t e = out.find_last_not_of(" \t\r");
        return b == std::string::npos ? "" : out.substr(b, e - b + 1);
    }

    void directive(Source& s) {
        ++s.pos;  // '#'
        skip_space(s, true);
        size_t start = s.pos;
        while (s.pos < s.text.size() && std::isalpha((unsigned char)s.text[s.pos])) ++s.pos;
        std::string word = s.text.substr(start, s.pos - start);
        std::string rest = rest_of_line(s);
        auto first_word = [&](const std::string& r) {
            size_t e = 0;
            while (e < r.size() && (std::isalnum((unsigned char)r[e]) || r[e] == '_')) ++e;
            return r.substr(0, e);
        };
        if (word == "ifdef" || word == "ifndef") {
            bool def = g_defines.count(first_word(rest)) > 0;
            active_.push_back(word == "ifdef" ? def : !def);
        } else if (word == "if") {
            std::string r = rest;
            bool v;
            if (r.rfind("defined", 0) == 0) {
                size_t a = r.find_first_of("(") == std::string::npos ? 7 : r.find('(') + 1;
                std::string n = first_word(r.substr(r.find_first_not_of(" (", a)));
                v = g_defines.count(n) > 0;
            } else {
                v = std::strtol(r.c_str(), nullptr, 0) != 0;
            }
            active_.push_back(v);
        } else if (word == "else") {
            if (active_.empty()) throw Error(where(s) + ": #else without #if");
            active_.back() = !active_.back();
        } else if (word == "elif") {
            if (active_.empty()) throw Error(where(s) + ": #elif without #if");
            active_.back() = false;  // enough for the headers in use
        } else if (word == "endif") {
            if (active_.empty()) throw Error(where(s) + ": #endif without #if");
            active_.pop_back();
        } else if (!active()) {
            return;
        } else if (word == "define") {
            std::string name = first_word(rest);
            if (name.empty()) throw Error(where(s) + ": bad #define");
            if (rest.size() > name.size() && rest[name.size()] == '(') return;  // function-like: not for resources
            std::string value = rest.substr(name.size());
            size_t b = value.find_first_not_of(" \t");
            g_defines[name] = b == std::string::npos ? "" : value.substr(b);
        } else if (word == "undef") {
            g_defines.erase(first_word(rest));
        } else if (word == "include") {
            std::string n = rest;
            if (n.size() >= 2 && (n[0] == '"' || n[0] == '<')) n = n.substr(1, n.find_first_of("\">", 1) - 1);
            // Headers of the classic platform itself are not needed: the
            // compiler knows their style names.
            std::string low = n;
            for (char& c : low) c = (char)std::tolower((unsigned char)c);
            if (low == "windows.h" || low == "win16.h" || low == "afxres.h") return;
            push_file(find_file(n, dir_of(s.file)));
        }
        // #pragma, #error and others are ignored.
    }

    static std::string where(const Source& s) { return s.file + ":" + std::to_string(s.line); }

    bool lex(Source& s, Token& t) {
        if (s.macro) return lex_raw(s, t);
        for (;;) {
            skip_space(s, false);
            if (s.pos >= s.text.size()) return false;
            // A directive starts a line.
            if (s.text[s.pos] == '#') {
                size_t b = s.pos;
                while (b > 0 && (s.text[b - 1] == ' ' || s.text[b - 1] == '\t')) --b;
                if (b == 0 || s.text[b - 1] == '\n') {
                    size_t depth = stack_.size();
                    directive(s);
                    if (stack_.size() != depth) return lex(stack_.back(), t);
                    continue;
                }
            }
            if (!active() || s.header) {
                // Skipped text; in a C header, code other than directives
                // is not for the resource compiler. Strings and comments
                // are stepped over whole.
                size_t line = (size_t)s.line;
                while (s.pos < s.text.size() && (size_t)s.line == line && s.text[s.pos] != '\n') {
                    if (s.text[s.pos] == '"' || s.text[s.pos] == '\'') {
                        char q = s.text[s.pos++];
                        while (s.pos < s.text.size() && s.text[s.pos] != q && s.text[s.pos] != '\n') {
                            if (s.text[s.pos] == '\\') ++s.pos;
                            ++s.pos;
                        }
                        if (s.pos < s.text.size() && s.text[s.pos] == q) ++s.pos;
                    } else if (s.text[s.pos] == '/' && s.pos + 1 < s.text.size() &&
                               (s.text[s.pos + 1] == '*' || s.text[s.pos + 1] == '/')) {
                        skip_space(s, true);
                    } else {
                        ++s.pos;
                    }
                }
                continue;
            }
            return lex_raw(s, t);
        }
    }

public:
    // One token, no preprocessing.
    static bool lex_raw(Source& s, Token& t) {
        skip_space(s, false);
        if (s.pos >= s.text.size()) return false;
        char c = s.text[s.pos];
        t = Token{};
        t.where = s.file + ":" + std::to_string(s.line);
        if (c == '"') {
            t.kind = Tok::String;
            ++s.pos;
            for (;;) {
                if (s.pos >= s.text.size()) throw Error(t.where + ": unterminated string");
                char d = s.text[s.pos++];
                if (d == '"') {
                    if (s.pos < s.text.size() && s.text[s.pos] == '"') {  // "" is a quote
                        t.text += '"';
                        ++s.pos;
                        continue;
                    }
                    break;
                }
                if (d == '\n') ++s.line;
                if (d == '\\' && s.pos < s.text.size()) {
                    char e = s.text[s.pos++];
                    switch (e) {
                        case 'n': t.text += '\n'; break;
                        case 't': t.text += '\t'; break;
                        case 'r': t.text += '\r'; break;
                        case 'a': t.text += '\a'; break;
                        case '\\': t.text += '\\'; break;
                        case '"': t.text += '"'; break;
                        case 'x': {
                            int v = 0, n = 0;
                            while (n < 2 && s.pos < s.text.size() && std::isxdigit((unsigned char)s.text[s.pos])) {
                                v = v * 16 + (std::isdigit((unsigned char)s.text[s.pos]) ? s.text[s.pos] - '0'
                                                                                       : std::tolower(s.text[s.pos]) - 'a' + 10);
                                ++s.pos;
                                ++n;
                            }
                            t.text += (char)v;
                            break;
                        }
                        default:
                            if (e >= '0' && e <= '7') {
                                int v = e - '0', n = 1;
                                while (n < 3 && s.pos < s.text.size() && s.text[s.pos] >= '0' && s.text[s.pos] <= '7') {
                                    v = v * 8 + (s.text[s.pos++] - '0');
                                    ++n;
                                }
                                t.text += (char)v;
                            } else {
                                t.text += '\\';
                                t.text += e;
                            }
                    }
                    continue;
                }
                t.text += d;
            }
            return true;
        }
        if (std::isdigit((unsigned char)c)) {
            t.kind = Tok::Number;
            size_t start = s.pos;
            while (s.pos < s.text.size() && std::isalnum((unsigned char)s.text[s.pos])) ++s.pos;
            std::string num = s.text.substr(start, s.pos - start);
            while (!num.empty() && (num.back() == 'L' || num.back() == 'l' || num.back() == 'U' || num.back() == 'u'))
                num.pop_back();
            char* end = nullptr;
            t.value = std::strtol(num.c_str(), &end, 0);
            if (end == nullptr || *end) throw Error(t.where + ": bad number " + num);
            t.text = num;
            return true;
        }
        if (std::isalpha((unsigned char)c) || c == '_') {
            t.kind = Tok::Ident;
            size_t start = s.pos;
            while (s.pos < s.text.size() && (std::isalnum((unsigned char)s.text[s.pos]) || s.text[s.pos] == '_')) ++s.pos;
            t.text = s.text.substr(start, s.pos - start);
            return true;
        }
        t.kind = Tok::Punct;
        t.text = std::string(1, c);
        ++s.pos;
        return true;
    }
};

// ---- style names ----------------------------------------------------------------------

const std::map<std::string, uint32_t>& style_names() {
    static const std::map<std::string, uint32_t> names = {
        {"WS_OVERLAPPED", 0x00000000u}, {"WS_POPUP", 0x80000000u}, {"WS_CHILD", 0x40000000u},
        {"WS_MINIMIZE", 0x20000000u}, {"WS_VISIBLE", 0x10000000u}, {"WS_DISABLED", 0x08000000u},
        {"WS_CLIPSIBLINGS", 0x04000000u}, {"WS_CLIPCHILDREN", 0x02000000u}, {"WS_MAXIMIZE", 0x01000000u},
        {"WS_CAPTION", 0x00C00000u}, {"WS_BORDER", 0x00800000u}, {"WS_DLGFRAME", 0x00400000u},
        {"WS_VSCROLL", 0x00200000u}, {"WS_HSCROLL", 0x00100000u}, {"WS_SYSMENU", 0x00080000u},
        {"WS_THICKFRAME", 0x00040000u}, {"WS_GROUP", 0x00020000u}, {"WS_TABSTOP", 0x00010000u},
        {"WS_MINIMIZEBOX", 0x00020000u}, {"WS_MAXIMIZEBOX", 0x00010000u}, {"WS_ICONIC", 0x20000000u},
        {"WS_SIZEBOX", 0x00040000u}, {"WS_OVERLAPPEDWINDOW", 0x00CF0000u}, {"WS_POPUPWINDOW", 0x80880000u},
        {"WS_CHILDWINDOW", 0x40000000u}, {"WS_TILED", 0x00000000u},
        {"DS_ABSALIGN", 0x01u}, {"DS_SYSMODAL", 0x02u}, {"DS_LOCALEDIT", 0x20u}, {"DS_SETFONT", 0x40u},
        {"DS_MODALFRAME", 0x80u}, {"DS_NOIDLEMSG", 0x100u},
        {"BS_PUSHBUTTON", 0x0u}, {"BS_DEFPUSHBUTTON", 0x1u}, {"BS_CHECKBOX", 0x2u}, {"BS_AUTOCHECKBOX", 0x3u},
        {"BS_RADIOBUTTON", 0x4u}, {"BS_3STATE", 0x5u}, {"BS_AUTO3STATE", 0x6u}, {"BS_GROUPBOX", 0x7u},
        {"BS_USERBUTTON", 0x8u}, {"BS_AUTORADIOBUTTON", 0x9u}, {"BS_OWNERDRAW", 0xBu}, {"BS_LEFTTEXT", 0x20u},
        {"ES_LEFT", 0x0u}, {"ES_CENTER", 0x1u}, {"ES_RIGHT", 0x2u}, {"ES_MULTILINE", 0x4u}, {"ES_UPPERCASE", 0x8u},
        {"ES_LOWERCASE", 0x10u}, {"ES_PASSWORD", 0x20u}, {"ES_AUTOVSCROLL", 0x40u}, {"ES_AUTOHSCROLL", 0x80u},
        {"ES_NOHIDESEL", 0x100u}, {"ES_OEMCONVERT", 0x400u}, {"ES_READONLY", 0x800u}, {"ES_WANTRETURN", 0x1000u},
        {"SS_LEFT", 0x0u}, {"SS_CENTER", 0x1u}, {"SS_RIGHT", 0x2u}, {"SS_ICON", 0x3u}, {"SS_BLACKRECT", 0x4u},
        {"SS_GRAYRECT", 0x5u}, {"SS_WHITERECT", 0x6u}, {"SS_BLACKFRAME", 0x7u}, {"SS_GRAYFRAME", 0x8u},
        {"SS_WHITEFRAME", 0x9u}, {"SS_SIMPLE", 0xBu}, {"SS_LEFTNOWORDWRAP", 0xCu}, {"SS_NOPREFIX", 0x80u},
        {"SBS_HORZ", 0x0u}, {"SBS_VERT", 0x1u}, {"SBS_TOPALIGN", 0x2u}, {"SBS_LEFTALIGN", 0x2u},
        {"SBS_BOTTOMALIGN", 0x4u}, {"SBS_RIGHTALIGN", 0x4u}, {"SBS_SIZEBOXTOPLEFTALIGN", 0x2u},
        {"SBS_SIZEBOXBOTTOMRIGHTALIGN", 0x4u}, {"SBS_SIZEBOX", 0x8u},
        {"LBS_NOTIFY", 0x1u}, {"LBS_SORT", 0x2u}, {"LBS_NOREDRAW", 0x4u}, {"LBS_MULTIPLESEL", 0x8u},
        {"LBS_OWNERDRAWFIXED", 0x10u}, {"LBS_OWNERDRAWVARIABLE", 0x20u}, {"LBS_HASSTRINGS", 0x40u},
        {"LBS_USETABSTOPS", 0x80u}, {"LBS_NOINTEGRALHEIGHT", 0x100u}, {"LBS_MULTICOLUMN", 0x200u},
        {"LBS_WANTKEYBOARDINPUT", 0x400u}, {"LBS_EXTENDEDSEL", 0x800u}, {"LBS_DISABLENOSCROLL", 0x1000u},
        {"LBS_STANDARD", 0x00A00003u},
        {"CBS_SIMPLE", 0x1u}, {"CBS_DROPDOWN", 0x2u}, {"CBS_DROPDOWNLIST", 0x3u}, {"CBS_OWNERDRAWFIXED", 0x10u},
        {"CBS_OWNERDRAWVARIABLE", 0x20u}, {"CBS_AUTOHSCROLL", 0x40u}, {"CBS_OEMCONVERT", 0x80u},
        {"CBS_SORT", 0x100u}, {"CBS_HASSTRINGS", 0x200u}, {"CBS_NOINTEGRALHEIGHT", 0x400u},
        {"CBS_DISABLENOSCROLL", 0x800u},
        // Ids the classic platform's headers (skipped here) define.
        {"IDOK", 1u}, {"IDCANCEL", 2u}, {"IDABORT", 3u}, {"IDRETRY", 4u}, {"IDIGNORE", 5u}, {"IDYES", 6u},
        {"IDNO", 7u}, {"IDC_STATIC", 0xFFFFFFFFu},
    };
    return names;
}

constexpr uint32_t WS_POPUP = 0x80000000u, WS_CHILD = 0x40000000u, WS_VISIBLE = 0x10000000u,
                   WS_CAPTION = 0x00C00000u, WS_BORDER = 0x00800000u, WS_SYSMENU = 0x00080000u,
                   WS_GROUP = 0x00020000u, WS_TABSTOP = 0x00010000u, DS_SETFONT = 0x40u;

// ---- parser ---------------------------------------------------------------------------

struct Resource {
    bool type_numeric = true;
    uint16_t type_id = 0;
    std::string type_str;
    bool name_numeric = true;
    uint16_t name_id = 0;
    std::string name_str;
    std::string data;
    std::string origin;
};

class Parser {
public:
    Parser(Lexer& lx, std::string rc_dir) : lx_(lx), rc_dir_(std::move(rc_dir)) {}

    std::vector<Resource> run() {
        for (;;) {
            Token t = lx_.peek();
            if (t.kind == Tok::End) break;
            Resource r;
            if (t.kind == Tok::Number || (t.kind == Tok::Punct && t.text == "(")) {
                r.name_numeric = true;
                r.name_id = (uint16_t)number();
            } else if (t.kind == Tok::Ident || t.kind == Tok::String) {
                lx_.take();
                if (t.kind == Tok::Ident && upper(t.text) == "STRINGTABLE") {
                    stringtable(t);
                    continue;
                }
                set_name(r, t);
            } else {
                throw Error(t.where + ": unexpected '" + t.text + "'");
            }
            Token type = lx_.take();
            if (type.kind == Tok::Number) {
                r.type_numeric = true;
                r.type_id = (uint16_t)type.value;
            } else if (type.kind == Tok::Ident) {
                std::string u = upper(type.text);
                if (u == "DIALOG" || u == "DIALOGEX") {
                    dialog(r, type);
                    continue;
                }
                static const std::map<std::string, uint16_t> numbered = {
                    {"CURSOR", 1}, {"BITMAP", 2}, {"ICON", 3}, {"FONT", 8}, {"RCDATA", 10}};
                auto it = numbered.find(u);
                if (it != numbered.end()) {
                    r.type_id = it->second;
                } else if (u == "MENU" || u == "ACCELERATORS" || u == "VERSIONINFO") {
                    std::fprintf(stderr, "%s: warning: %s resources are not supported; skipped\n", type.where.c_str(),
                                 u.c_str());
                    skip_statement();
                    continue;
                } else {
                    r.type_numeric = false;
                    r.type_str = u;
                }
            } else {
                throw Error(type.where + ": resource type expected after " + t.text);
            }
            skip_options();
            Token file = lx_.take();
            if (file.kind != Tok::String) throw Error(file.where + ": file name expected");
            std::string path = find_file(file.text, rc_dir_);
            g_deps.insert(path);
            if (!read_whole(path, r.data)) throw Error("cannot read " + path);
            if (r.type_numeric && r.type_id == 2) {
                if (r.data.size() < 14 + 12 || r.data[0] != 'B' || r.data[1] != 'M')
                    throw Error(file.where + ": " + path + " is not a BMP file");
                r.data = r.data.substr(14);
            }
            r.origin = file.where;
            out_.push_back(std::move(r));
        }
        check_unique();
        return std::move(out_);
    }

private:
    Lexer& lx_;
    std::string rc_dir_;
    std::vector<Resource> out_;

    // Two resources of one type under one name (across every included
    // script) would leave the module finding whichever came first.
    void check_unique() const {
        std::map<std::string, const Resource*> seen;
        for (const Resource& r : out_) {
            std::string type = r.type_numeric ? type_name(r.type_id) : r.type_str;
            std::string name = r.name_numeric ? std::to_string(r.name_id) : r.name_str;
            auto [it, fresh] = seen.emplace(type + " " + name, &r);
            if (!fresh)
                throw Error(r.origin + ": " + type + " " + name + " defined twice (first at " + it->second->origin +
                            ")");
        }
    }
    static std::string type_name(uint16_t id) {
        switch (id) {
        case 1: return "cursor";
        case 2: return "bitmap";
        case 3: return "icon";
        case 5: return "dialog";
        case 6: return "string";
        case 8: return "font";
        case 10: return "data";
        default: return "type " + std::to_string(id);
        }
    }

    void set_name(Resource& r, const Token& t) {
        if (t.kind == Tok::Number) {
            r.name_numeric = true;
            r.name_id = (uint16_t)t.value;
        } else {
            r.name_numeric = false;
            r.name_str = upper(t.text);
        }
    }

    bool is_option(const Token& t) {
        static const std::set<std::string> opts = {"PRELOAD", "LOADONCALL", "MOVEABLE", "FIXED", "DISCARDABLE",
                                                   "PURE", "IMPURE", "SHARED", "NONSHARED"};
        return t.kind == Tok::Ident && opts.count(upper(t.text)) > 0;
    }
    void skip_options() {
        while (is_option(lx_.peek())) lx_.take();
    }

    bool is_begin(const Token& t) { return (t.kind == Tok::Ident && upper(t.text) == "BEGIN") || (t.kind == Tok::Punct && t.text == "{"); }
    bool is_end(const Token& t) { return (t.kind == Tok::Ident && upper(t.text) == "END") || (t.kind == Tok::Punct && t.text == "}"); }

    void skip_statement() {
        int depth = 0;
        for (;;) {
            Token t = lx_.take();
            if (t.kind == Tok::End) return;
            if (is_begin(t)) ++depth;
            if (is_end(t) && --depth <= 0) return;
        }
    }

    void expect_begin() {
        Token t = lx_.take();
        if (!is_begin(t)) throw Error(t.where + ": BEGIN expected");
    }

    void comma() {
        if (lx_.peek().kind == Tok::Punct && lx_.peek().text == ",") lx_.take();
    }

    // Expressions of numbers and style names: + - & | ~ and parentheses.
    long primary() {
        Token t = lx_.take();
        if (t.kind == Tok::Number) return t.value;
        if (t.kind == Tok::Ident) {
            auto it = style_names().find(t.text);
            if (it != style_names().end()) return (long)it->second;
            throw Error(t.where + ": unknown name " + t.text);
        }
        if (t.kind == Tok::Punct && t.text == "(") {
            long v = expression();
            Token c = lx_.take();
            if (c.text != ")") throw Error(c.where + ": ')' expected");
            return v;
        }
        if (t.kind == Tok::Punct && t.text == "~") return ~primary();
        if (t.kind == Tok::Punct && t.text == "-") return -primary();
        if (t.kind == Tok::Punct && t.text == "+") return primary();
        throw Error(t.where + ": number expected, found '" + t.text + "'");
    }
    bool peek_punct(const char* p) {
        Token t = lx_.peek();
        return t.kind == Tok::Punct && t.text == p;
    }
    bool peek_not() {
        Token t = lx_.peek();
        return t.kind == Tok::Ident && upper(t.text) == "NOT";
    }
    long term() {
        long v = primary();
        for (;;) {
            if (peek_punct("+")) {
                lx_.take();
                v += primary();
            } else if (peek_punct("-")) {
                lx_.take();
                v -= primary();
            } else if (peek_punct("&")) {
                lx_.take();
                v &= primary();
            } else {
                return v;
            }
        }
    }
    long expression() {
        long v = term();
        while (peek_punct("|")) {
            lx_.take();
            v |= term();
        }
        return v;
    }
    // A style: terms joined by "|" added to `style`; "NOT x" clears x.
    void style_into(uint32_t& style) {
        for (;;) {
            if (peek_not()) {
                lx_.take();
                style &= ~(uint32_t)primary();
            } else {
                style |= (uint32_t)term();
            }
            if (!peek_punct("|")) return;
            lx_.take();
        }
    }

    int number() { return (int)expression(); }

    void stringtable(const Token& at) {
        skip_options();
        expect_begin();
        for (;;) {
            Token t = lx_.peek();
            if (t.kind == Tok::End) throw Error(at.where + ": STRINGTABLE without END");
            if (is_end(t)) {
                lx_.take();
                return;
            }
            int id = number();
            comma();
            Token s = lx_.take();
            if (s.kind != Tok::String) throw Error(s.where + ": string expected");
            // Adjacent strings join.
            std::string text = s.text;
            while (lx_.peek().kind == Tok::String) text += lx_.take().text;
            Resource r;
            r.type_id = 6;
            r.name_id = (uint16_t)id;
            r.data = text;
            r.origin = s.where;
            out_.push_back(std::move(r));
        }
    }

    struct Item {
        int x = 0, y = 0, cx = 0, cy = 0;
        int id = 0;
        uint32_t style = 0;
        std::string cls, text;
    };

    std::string text_or_id() {
        Token t = lx_.peek();
        if (t.kind == Tok::String) return lx_.take().text;
        return "#" + std::to_string(number());
    }

    void rect(Item& it) {
        it.x = number();
        comma();
        it.y = number();
        comma();
        it.cx = number();
        comma();
        it.cy = number();
    }

    bool more_args() {
        Token t = lx_.peek();
        if (t.kind == Tok::Punct && t.text == ",") {
            lx_.take();
            return true;
        }
        return false;
    }

    Item control(const Token& kw) {
        std::string k = upper(kw.text);
        Item it;
        uint32_t base = WS_CHILD | WS_VISIBLE;
        if (k == "CONTROL") {
            it.text = text_or_id();
            comma();
            it.id = number();
            comma();
            Token c = lx_.take();
            if (c.kind == Tok::String || c.kind == Tok::Ident)
                it.cls = upper(c.text);
            else
                throw Error(c.where + ": class name expected");
            comma();
            it.style = base;
            style_into(it.style);
            comma();
            rect(it);
            return it;
        }
        struct Kind {
            const char* cls;
            uint32_t style;
            bool has_text;
        };
        static const std::map<std::string, Kind> kinds = {
            {"PUSHBUTTON", {"BUTTON", 0x0u | WS_TABSTOP, true}},
            {"DEFPUSHBUTTON", {"BUTTON", 0x1u | WS_TABSTOP, true}},
            {"LTEXT", {"STATIC", 0x0u | WS_GROUP, true}},
            {"CTEXT", {"STATIC", 0x1u | WS_GROUP, true}},
            {"RTEXT", {"STATIC", 0x2u | WS_GROUP, true}},
            {"EDITTEXT", {"EDIT", 0x0u | WS_BORDER | WS_TABSTOP, false}},
            {"GROUPBOX", {"BUTTON", 0x7u, true}},
            {"CHECKBOX", {"BUTTON", 0x2u | WS_TABSTOP, true}},
            {"AUTOCHECKBOX", {"BUTTON", 0x3u | WS_TABSTOP, true}},
            {"RADIOBUTTON", {"BUTTON", 0x4u, true}},
            {"AUTORADIOBUTTON", {"BUTTON", 0x9u, true}},
            {"SCROLLBAR", {"SCROLLBAR", 0x0u, false}},
            {"LISTBOX", {"LISTBOX", 0x1u | WS_BORDER, false}},
            {"COMBOBOX", {"COMBOBOX", 0x0u, false}},
            {"ICON", {"STATIC", 0x3u, true}},
        };
        auto kind = kinds.find(k);
        if (kind == kinds.end()) throw Error(kw.where + ": unknown control " + kw.text);
        it.cls = kind->second.cls;
        if (kind->second.has_text) {
            it.text = text_or_id();
            comma();
        }
        it.id = number();
        comma();
        if (k == "ICON") {
            it.x = number();
            comma();
            it.y = number();
            if (more_args()) {
                it.cx = number();
                comma();
                it.cy = number();
            }
        } else {
            rect(it);
        }
        it.style = base | kind->second.style;
        if (more_args()) {
            // The style given adds to the kind's own; NOT clears bits.
            style_into(it.style);
            if (more_args()) expression();  // extended style: ignored
        }
        return it;
    }

    void dialog(Resource& r, const Token& at) {
        r.type_numeric = true;
        r.type_id = 5;
        r.origin = at.where;
        skip_options();
        Item d;
        rect(d);
        if (more_args()) expression();  // help id of DIALOGEX
        bool have_style = false, have_font = false, have_caption = false;
        uint32_t style = 0;
        std::string caption, cls, menu, face;
        int points = 0;
        for (;;) {
            Token t = lx_.peek();
            if (is_begin(t)) break;
            if (t.kind != Tok::Ident) throw Error(t.where + ": dialog statement expected");
            lx_.take();
            std::string u = upper(t.text);
            if (u == "STYLE") {
                style = 0;
                style_into(style);
                have_style = true;
            } else if (u == "CAPTION") {
                Token s = lx_.take();
                if (s.kind != Tok::String) throw Error(s.where + ": caption text expected");
                caption = s.text;
                have_caption = true;
            } else if (u == "FONT") {
                points = number();
                comma();
                Token s = lx_.take();
                if (s.kind != Tok::String) throw Error(s.where + ": font name expected");
                face = s.text;
                have_font = true;
                while (more_args()) expression();
            } else if (u == "CLASS") {
                Token s = lx_.take();
                cls = s.text;
            } else if (u == "MENU") {
                Token s = lx_.take();
                menu = s.kind == Tok::Number ? "#" + std::to_string(s.value) : upper(s.text);
            } else if (u == "EXSTYLE" || u == "LANGUAGE" || u == "CHARACTERISTICS" || u == "VERSION") {
                expression();
                while (more_args()) expression();
            } else {
                throw Error(t.where + ": unknown dialog statement " + t.text);
            }
        }
        if (!have_style) style = WS_POPUP | WS_BORDER | WS_SYSMENU;
        if (have_caption) style |= WS_CAPTION;
        if (have_font) style |= DS_SETFONT;
        expect_begin();
        std::vector<Item> items;
        for (;;) {
            Token t = lx_.take();
            if (t.kind == Tok::End) throw Error(at.where + ": DIALOG without END");
            if (is_end(t)) break;
            if (t.kind != Tok::Ident) throw Error(t.where + ": control expected");
            items.push_back(control(t));
        }
        if (items.size() > 0xFFFF) throw Error(at.where + ": too many controls");
        std::string& b = r.data;
        auto u16 = [&](uint32_t v) {
            b += (char)(v & 0xFF);
            b += (char)((v >> 8) & 0xFF);
        };
        auto u32 = [&](uint32_t v) {
            u16(v & 0xFFFF);
            u16(v >> 16);
        };
        auto str = [&](const std::string& s) {
            b += s;
            b += '\0';
        };
        u32(style);
        u16((uint16_t)d.x);
        u16((uint16_t)d.y);
        u16((uint16_t)d.cx);
        u16((uint16_t)d.cy);
        u16((uint16_t)items.size());
        str(menu);
        str(cls);
        str(caption);
        if (style & DS_SETFONT) {
            u16((uint16_t)points);
            str(face);
        }
        for (const Item& it : items) {
            u16((uint16_t)it.x);
            u16((uint16_t)it.y);
            u16((uint16_t)it.cx);
            u16((uint16_t)it.cy);
            u16((uint16_t)it.id);
            u32(it.style);
            str(it.cls);
            str(it.text);
        }
        out_.push_back(std::move(r));
    }
};

std::string c_string(const std::string& s) {
    std::string out = "\"";
    int col = 0;
    for (unsigned char c : s) {
        char buf[8];
        if (c == '\\' || c == '"') {
            buf[0] = '\\';
            buf[1] = (char)c;
            buf[2] = 0;
        } else if (c >= 0x20 && c < 0x7F && c != '?') {
            buf[0] = (char)c;
            buf[1] = 0;
        } else {
            std::snprintf(buf, sizeof buf, "\\%03o", c);
        }
        out += buf;
        if (++col >= 96) {
            out += "\"\n    \"";
            col = 0;
        }
    }
    return out + "\"";
}

void write_table(const std::string& path, const std::vector<Resource>& res, const std::string& rc) {
    std::ostringstream o;
    o << "// Generated by rescomp from " << (rc.empty() ? std::string("(no script)") : rc) << ". Do not edit.\n";
    o << "#include \"win16/kernel.h\"\n\n";
    o << "extern \"C\" const int tkf_module_link_anchor;\n";
    o << "// Pulls the module library's registration into every module.\n";
    o << "extern \"C\" __attribute__((used)) const int* const tkf_module_anchor_ref = &tkf_module_link_anchor;\n\n";
    o << "namespace {\n";
    for (size_t i = 0; i < res.size(); ++i) {
        o << "// " << res[i].origin << "\n";
        o << "const unsigned char r" << i << "[" << res[i].data.size() + 1 << "] =\n    " << c_string(res[i].data)
          << ";\n";
    }
    if (!res.empty()) {
        o << "const TkfResourceEntry entries[] = {\n";
        for (size_t i = 0; i < res.size(); ++i) {
            const Resource& r = res[i];
            o << "    {" << (r.type_numeric ? std::string("nullptr") : c_string(r.type_str)) << ", " << r.type_id
              << ", " << (r.name_numeric ? std::string("nullptr") : c_string(r.name_str)) << ", " << r.name_id
              << ", r" << i << ", " << r.data.size() << "u},\n";
        }
        o << "};\n";
    }
    o << "}  // namespace\n\n";
    o << "extern \"C\" const TkfResourceTable tkf_module_resource_table = {"
      << (res.empty() ? "nullptr, 0" : "entries, " + std::to_string(res.size())) << "};\n";
    std::string text = o.str();
    // Leave an unchanged table alone, so nothing rebuilds for nothing.
    std::string old;
    if (read_whole(path, old) && old == text) return;
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw Error("cannot write " + path);
}

void write_depfile(const std::string& path, const std::string& target) {
    std::ofstream out(path);
    auto esc = [](const std::string& p) {
        std::string r;
        for (char c : p) {
            if (c == ' ' || c == '#') r += '\\';
            if (c == '$') r += '$';
            r += c;
        }
        return r;
    };
    out << esc(target) << ":";
    for (const auto& d : g_deps) out << " \\\n  " << esc(d);
    out << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, dep, rc;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-o" && i + 1 < argc)
            out = argv[++i];
        else if (a == "-d" && i + 1 < argc)
            dep = argv[++i];
        else if (a == "-I" && i + 1 < argc)
            g_dirs.push_back(argv[++i]);
        else if (a.rfind("-I", 0) == 0 && a.size() > 2)
            g_dirs.push_back(a.substr(2));
        else if (!a.empty() && a[0] != '-')
            rc = a;
        else {
            std::fprintf(stderr, "usage: rescomp [-I dir]... [-d depfile] -o out.cpp [script.rc]\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "rescomp: no output file (-o)\n");
        return 2;
    }
    try {
        std::vector<Resource> res;
        if (!rc.empty()) {
            Lexer lx(rc);
            Parser p(lx, dir_of(rc));
            res = p.run();
        }
        write_table(out, res, rc);
        if (!dep.empty()) write_depfile(dep, out);
    } catch (const Error& e) {
        std::fprintf(stderr, "rescomp: %s\n", e.what());
        return 1;
    }
    return 0;
}
