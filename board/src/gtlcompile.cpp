// The map description compiler: the tokenizer (ReadLine), the statement
// parser (ParseLine) and the driver over a description held in memory.
// Errors are reported one by one and compiling goes on with the next
// statement, so a description with errors still yields a board.
#include <cstdio>
#include <cstring>
#include <new>
#include <strings.h>

#include "board/gtldata.h"
#include "board/sectors.h"

// Turns a map description into bitmap and node entries, one statement at a time. CompileText sets
// up the source and alternates ReadLine, which fills the token array and string list, with
// ParseLine, which checks sizes and hands the statement to its own parser. Tokens and their texts
// last only until the next ReadLine, so the parsers copy what they keep. Labels are looked up
// while parsing, so an entry must be described before it is referred to. The previous node is
// carried from one statement to the next for LINK and LINKPREV.
const GtlKeyword GtlKeywords[] = {
    {KW_BITMAP, "BITMAP"},       {KW_NODE, "NODE"},         {KW_LINK, "LINK"},
    {KW_ABOVE, "ABOVE"},         {KW_BELOW, "BELOW"},       {KW_LEFT, "LEFT"},
    {KW_RIGHT, "RIGHT"},         {KW_PALETTE, "PALETTE"},   {KW_SPRITE, "SPRITE"},
    {KW_PASSTHRU, "PASSTHRU"},   {KW_PREVIOUS, "PREVIOUS"}, {KW_LINKPREV, "LINKPREV"},
    {KW_POSITION, "POSITION"},   {KW_DIRECTORY, "DIRECTORY"}, {KW_OVERLAY, "OVERLAY"},
    {KW_MASKED, "MASKED"},       {KW_METAGAME, "METAGAME"}, {KW_WEIGHT, "WEIGHT"},
    {KW_BORDER, "BORDER"},       {KW_SECTOR, "SECTOR"},     {KW_SENSITIVITY, "SENSITIVITY"},
    {KW_FOREGROUND, "FOREGROUND"}, {KW_BACKGROUND, "BACKGROUND"}, {KW_ANIMATED, "ANIMATED"},
    {KW_SIZE, "SIZE"},           {KW_MIDDLE, "MIDDLE"},     {KW_FREQ, "FREQ"},
    {KW_END, "END"},             {0, nullptr},
};

namespace {

// The dot belongs to a name, so a plain file name with an extension is one token. ReadLine tests
// digits first, so 12AB becomes the number 12 followed by the name AB.
bool is_ident_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Case is ignored, and the entry with code 0 ends the search. The result 0 therefore marks an
// ordinary name, which is why no keyword may have that code.
int16_t keyword_code(const char* text) {
    for (const GtlKeyword* k = GtlKeywords; k->nCode; ++k)
        if (strcasecmp(k->pszText, text) == 0) return k->nCode;
    return 0;
}

// 0 tells ReadLine that the character starts no token, and it then refuses the line.
int16_t char_token(char c) {
    switch (c) {
    case ',': return TOK_COMMA;
    case '=': return TOK_EQUALS;
    case '(': return TOK_LPAREN;
    case ')': return TOK_RPAREN;
    case '+': return TOK_PLUS;
    case '-': return TOK_MINUS;
    case ';': return TOK_SEMICOLON;
    case ':': return TOK_COLON;
    default: return 0;
    }
}

// The target needs room for max_chars characters and the NUL; a longer text is cut without a
// report.
void copy_cut(char* dst, const char* src, size_t max_chars) {
    size_t n = strnlen(src, max_chars);
    memcpy(dst, src, n);
    dst[n] = '\0';
}

}  // namespace

// ---- reporting ----------------------------------------------------------------------------

void CGtlData::ReportError(const CGtlToken* pToken, const char* pszMessage) {
    // Both buffers are filled by snprintf, which cuts a long message instead of running past the
    // end. With no report function set, the message is dropped.
    char text[600], caption[64];
    snprintf(text, sizeof text, "Error: %s.", pszMessage);
    if (pToken)
        snprintf(caption, sizeof caption, "Error in line %i, column %i.", pToken->nLine, pToken->nColumn);
    else
        snprintf(caption, sizeof caption, "Error message");
    if (m_fnReport) m_fnReport(text, caption);
}

// ---- the driver ---------------------------------------------------------------------------

void CGtlData::CompileText(const char* pText, size_t nLength) {
    // The text is borrowed for this call only, and the pointer is cleared again at the end. The
    // table counts are not reset here, so new entries go behind those already present.
    m_pSource = pText;
    m_nSourceLength = pText ? nLength : 0;
    m_nSourcePos = 0;
    m_nLine = 0;
    m_bEndOfFile = FALSE;
    m_nPrevNode = -1;
    // A line that ReadLine refuses never reaches ParseLine. The loop ends when the text runs out
    // or an END statement sets the same flag.
    if (TablesOk())
        while (!m_bEndOfFile)
            if (ReadLine() == GTL_READ_OK) ParseLine();
    m_pSource = nullptr;
    m_nSourceLength = m_nSourcePos = 0;
}

// ---- the tokenizer ------------------------------------------------------------------------

// One physical line without its line end. A line longer than the limit is
// read to its end and refused, never split into two statements.
int CGtlData::ReadPhysicalLine(char* pLine, int& nLength) {
    // The caller's buffer must hold MAX_PHYSICAL_LINE + 2 characters.
    nLength = 0;
    bool too_long = false;
    while (m_nSourcePos < m_nSourceLength) {
        char c = m_pSource[m_nSourcePos++];
        if (c == '\n') break;
        // One character beyond the limit is kept, because it may be the CR of a line that is
        // exactly at the limit. If it is not a CR, the length test below refuses the line.
        if (nLength < MAX_PHYSICAL_LINE + 1) pLine[nLength++] = c;
        else too_long = true;
    }
    if (nLength > 0 && pLine[nLength - 1] == '\r') --nLength;  // a line end written as CR LF
    if (nLength > MAX_PHYSICAL_LINE) too_long = true;
    pLine[nLength < MAX_PHYSICAL_LINE ? nLength : MAX_PHYSICAL_LINE] = '\0';
    return too_long ? GTL_ERR_LINE_TOO_LONG : GTL_READ_OK;
}

// The token is written before the limit is tested, so the report can give its position. It counts
// only once m_nTokens has moved past it.
bool CGtlData::AddToken(int16_t nType, int nColumn, int nLine) {
    CGtlToken& t = m_aTokens[m_nTokens];
    t = CGtlToken{nType, 0, 0, int16_t(nLine), int16_t(nColumn)};
    if (m_nTokens >= MAX_TOKENS - 1) {  // the last slot is the end token's
        ReportError(&t, "ReadLine - Too many tokens");
        return false;
    }
    ++m_nTokens;
    return true;
}

// Collects one statement, which may span several physical lines, and starts with empty token and
// string lists. On an error the rest of the current line is dropped and the code is returned after
// the report.
int CGtlData::ReadLine() {
    m_nTokens = 0;
    m_nStringPos = 0;
    m_nCurrent = 0;
    m_pLabel = nullptr;
    char line[MAX_PHYSICAL_LINE + 2];
    for (;;) {
        if (m_nSourcePos >= m_nSourceLength) {
            // A statement left open by a trailing comma is dropped silently.
            m_bEndOfFile = TRUE;
            m_nTokens = 0;
            return GTL_READ_EOF;
        }
        int len = 0;
        int too_long = ReadPhysicalLine(line, len);
        // Lines are counted from 1, while token columns are offsets from 0.
        ++m_nLine;
        if (too_long) {
            CGtlToken t{0, 0, 0, m_nLine, int16_t(MAX_PHYSICAL_LINE)};
            ReportError(&t, "ReadLine - Line too long");
            return GTL_ERR_LINE_TOO_LONG;
        }
        int i = 0;
        while (i < len) {
            char c = line[i];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++i;
            } else if (is_digit(c)) {
                if (!AddToken(TOK_NUMBER, i, m_nLine)) return GTL_ERR_TOO_MANY_TOKENS;
                // Summing in 16 unsigned bits makes large numbers wrap in a defined way: 65535 is
                // stored as -1 and 70000 as 4464.
                uint16_t v = 0;
                while (i < len && is_digit(line[i])) v = uint16_t(v * 10 + (line[i++] - '0'));
                m_aTokens[m_nTokens - 1].nValue = int16_t(v);
            } else if (is_ident_char(c)) {
                int start = i;
                while (i < len && is_ident_char(line[i])) ++i;
                int n = i - start;
                if (!AddToken(TOK_IDENT, start, m_nLine)) return GTL_ERR_TOO_MANY_TOKENS;
                CGtlToken& t = m_aTokens[m_nTokens - 1];
                // The test asks for the name, its NUL and one spare byte: a name of 4 characters
                // at position 0 needs a list of at least 6.
                if (n + 2 + m_nStringPos > STRING_LIST_SIZE) {
                    ReportError(&t, "ReadLine - String List overflow");
                    return GTL_ERR_IDENT_OVERFLOW;
                }
                t.nString = m_nStringPos;
                memcpy(m_szStrings + m_nStringPos, line + start, size_t(n));
                m_szStrings[m_nStringPos + n] = '\0';
                m_nStringPos = int16_t(m_nStringPos + n + 1);
                // Only names get a keyword code. A quoted text keeps the value 0, so a file or
                // sector may be called "NODE" in quotes.
                t.nValue = keyword_code(m_szStrings + t.nString);
            } else if (c == '"') {
                int start = i++;
                if (!AddToken(TOK_STRING, start, m_nLine)) return GTL_ERR_TOO_MANY_TOKENS;
                CGtlToken& t = m_aTokens[m_nTokens - 1];
                char text[MAX_PHYSICAL_LINE + 1];
                int n = 0;
                bool closed = false;
                while (i < len) {
                    char d = line[i++];
                    if (d == '"') {
                        closed = true;
                        break;
                    }
                    // A backslash takes the next character as it is, so a quote can stand inside
                    // the text, and a backslash in a quoted directory must be written twice.
                    if (d == '\\') {
                        if (i >= len) break;  // nothing left to take literally
                        d = line[i++];
                    }
                    // This cannot run past the buffer, since each stored character uses up at
                    // least one from a line already held to MAX_PHYSICAL_LINE.
                    text[n++] = d;
                }
                if (!closed) {
                    ReportError(&t, "ReadLine - Unterminated quoted string");
                    return GTL_ERR_UNTERMINATED;
                }
                // The whole text and its NUL must fit the string list.
                if (n + 2 + m_nStringPos > STRING_LIST_SIZE) {
                    ReportError(&t, "ReadLine - String List overflow");
                    return GTL_ERR_STRING_OVERFLOW;
                }
                t.nString = m_nStringPos;
                memcpy(m_szStrings + m_nStringPos, text, size_t(n));
                m_szStrings[m_nStringPos + n] = '\0';
                m_nStringPos = int16_t(m_nStringPos + n + 1);
            } else if (c == '/' && i + 1 < len && line[i + 1] == '/') {
                break;  // comment to the end of the line
            } else if (int16_t type = char_token(c)) {
                if (!AddToken(type, i, m_nLine)) return GTL_ERR_TOO_MANY_TOKENS;
                m_aTokens[m_nTokens - 1].nValue = int16_t((unsigned char)c);
                ++i;
            } else {
                CGtlToken t{0, int16_t((unsigned char)c), 0, m_nLine, int16_t(i)};
                ReportError(&t, "Invalid char in input");
                return GTL_ERR_INVALID_CHAR;
            }
        }
        // A line without tokens, or one ending in a comma, continues the
        // statement on the next line.
        if (m_nTokens == 0 || m_aTokens[m_nTokens - 1].nType == TOK_COMMA) continue;
        // The end token is not counted in m_nTokens. It stops the option loops and gives reports
        // at the end of a statement a position.
        m_aTokens[m_nTokens] = CGtlToken{TOK_END, 0, 0, m_nLine, int16_t(len)};
        return GTL_READ_OK;
    }
}

// ---- the parser ---------------------------------------------------------------------------

void CGtlData::ReadNumber(int16_t nSeparator, int16_t& nField) {
    // A missing separator or number leaves the field as it was, which makes trailing values
    // optional. In POSITION (10,-20) the first call takes the bracket and 10, the second the comma
    // and -20; the third meets the closing bracket and returns, so width and height stay
    // unchanged.
    if (nSeparator) {
        if (!IsChar(nSeparator)) return;
        Next();
    }
    int sign = 1;
    if (IsChar(TOK_PLUS)) {
        Next();
    } else if (IsChar(TOK_MINUS)) {
        sign = -1;
        Next();
    }
    if (IsChar(TOK_NUMBER)) {
        nField = int16_t(sign * Cur().nValue);
        Next();
    }
}

// WEIGHT and SENSITIVITY: a signed number kept in an unsigned byte, so a
// negative weight blocks the node (255) instead of lowering path costs.
void CGtlData::ReadByte(uint8_t& bField) {
    // Starting from the present value keeps it when no number follows. A value of 300 is stored as
    // 44, the low byte.
    int16_t v = bField;
    ReadNumber(0, v);
    bField = uint8_t(v);
}

// >= 0: the entry; -1 not found; -2 no identifier (nothing consumed).
int CGtlData::ReadLabelRef(bool bNode) {
    if (!IsChar(TOK_IDENT)) {
        ReportError(&Cur(), "Invalid label.");
        return -2;
    }
    const CGtlToken& t = Cur();
    int n = bNode ? FindNodeLabel(TokenText(t)) : FindBitmapLabel(TokenText(t));
    if (n < 0) ReportError(&t, bNode ? "Can't find node label." : "Can't find bitmap label.");
    // An unknown name is passed over too, so the parser can go on with the options behind it.
    Next();
    return n;
}

// Fields of fixed size are checked before the statement runs; a statement
// that would overflow one is reported and dropped as a whole.
int CGtlData::CheckSizes(int16_t nStatement) {
    // The cursor still stands on the statement keyword here, so its argument is one further on.
    int at = m_nCurrent + 1;
    auto named = [&](int k) { return k < m_nTokens && (m_aTokens[k].nType == TOK_IDENT || m_aTokens[k].nType == TOK_STRING); };
    if (nStatement == KW_BITMAP && named(at)) {
        size_t n = strlen(TokenText(m_aTokens[at]));
        if (n > size_t(FILE_NAME_LENGTH)) {
            ReportError(&m_aTokens[at], "File name too long");
            return 132;
        }
        // The length is measured against the directory in force now, so a DIRECTORY statement
        // affects only the bitmaps after it.
        if (strlen(m_szMapDir) + n > size_t(ART_PATH_LENGTH)) {
            ReportError(&m_aTokens[at], "Art path too long");
            return 133;
        }
    } else if (nStatement == KW_DIRECTORY && named(at)) {
        const char* s = TokenText(m_aTokens[at]);
        size_t n = strlen(s);
        // One is added for the backslash that ParseDirectory appends: ART counts as 4, and so does
        // the same name already ending in a backslash.
        if (n + ((n && s[n - 1] == '\\') ? 0 : 1) > size_t(MAP_DIR_LENGTH)) {
            ReportError(&m_aTokens[at], "Directory name too long");
            return 120;
        }
    } else if (nStatement == KW_NODE) {
        for (int k = at; k + 1 < m_nTokens; ++k)
            if (m_aTokens[k].nType == TOK_IDENT && m_aTokens[k].nValue == KW_SECTOR && named(k + 1) &&
                strlen(TokenText(m_aTokens[k + 1])) > size_t(SECTOR_NAME_LENGTH)) {
                ReportError(&m_aTokens[k + 1], "Sector name too long");
                return 704;
            }
    }
    return 0;
}

int CGtlData::ParseBitmap() {
    const CGtlToken& kw = m_aTokens[m_nCurrent - 1];
    if (m_nBitmaps >= MAX_BITMAPS - 1) {
        ReportError(&kw, "Too many bitmaps -- increase MAX_BITMAPS");
        return 130;
    }
    // The slot is taken before the options are read, so a bitmap with a bad option stays in the
    // table with what was set up to then, and its label can still be found.
    int index = m_nBitmaps++;
    CGtlBitmap& b = m_pBitmaps[index];
    b.pBlock = new (std::nothrow) CQjzObject{};
    // The entry stays counted with a null block, so code that walks the table has to test pBlock,
    // as NodeToPoint does.
    if (!b.pBlock) {
        ReportError(&kw, "Can't allocate QJZ");
        return 131;
    }
    CQjzObject& q = *b.pBlock;
    q.nOnMap = 1;
    if (m_pLabel) copy_cut(b.szLabel, TokenText(*m_pLabel), LABEL_LENGTH);
    if (IsChar(TOK_IDENT) || IsChar(TOK_STRING)) {
        copy_cut(b.szFileName, TokenText(Cur()), FILE_NAME_LENGTH);
        Next();
    }
    b.wFlags = BMF_ONMAP;
    while (IsChar(TOK_IDENT)) {
        const CGtlToken& opt = Cur();
        int16_t code = opt.nValue;
        Next();
        switch (code) {
        case KW_NODE: {
            // One relation is allowed per bitmap, be it to a node or to another bitmap. A failed
            // lookup leaves nRelKind at 0, so a later option may still set it.
            if (b.nRelKind) {
                ReportError(&opt, "Duplicate relative position");
                return 101;
            }
            int n = ReadLabelRef(true);
            if (n >= 0) {
                b.nRelKind = REL_NODE;
                b.nRef = int16_t(n);
            }
            break;
        }
        case KW_ABOVE:
        case KW_BELOW:
        case KW_LEFT:
        case KW_RIGHT: {
            if (b.nRelKind) {
                ReportError(&opt, "Duplicate relative position");
                return 100;
            }
            int n;
            if (IsChar(TOK_IDENT) && Cur().nValue == KW_PREVIOUS) {
                // PREVIOUS means the entry just before this one in the table, with or without a
                // label. The first bitmap gets -1 and is reported.
                n = index - 1;
                if (n < 0) ReportError(&Cur(), "Can't find bitmap label.");
                Next();
            } else {
                n = ReadLabelRef(false);
            }
            if (n >= 0) {
                b.nRelKind = code;
                b.nRef = int16_t(n);
            }
            break;
        }
        case KW_PALETTE: b.wFlags |= BMF_PALETTE; break;
        // A sprite is always an overlay as well, so testing BMF_OVERLAY finds both.
        case KW_SPRITE: b.wFlags |= BMF_SPRITE | BMF_OVERLAY; break;
        case KW_OVERLAY: b.wFlags |= BMF_OVERLAY; break;
        case KW_MASKED:
            b.wFlags |= BMF_MASKED;
            q.bFlags |= QJF_MASKED;
            break;
        case KW_METAGAME: b.wFlags |= BMF_METAGAME; break;
        case KW_BORDER:
            // The entry and its block each hold the on-map state, and both must change together.
            b.wFlags &= uint16_t(~BMF_ONMAP);
            q.nOnMap = 0;
            break;
        case KW_FOREGROUND: q.nLayer = LAYER_FOREGROUND; break;
        case KW_MIDDLE: q.nLayer = LAYER_MIDDLE; break;
        case KW_BACKGROUND: q.nLayer = LAYER_BACKGROUND; break;
        case KW_POSITION:
            b.wFlags |= BMF_POSITION | BMF_PLACED;
            ReadNumber(TOK_LPAREN, q.nX);
            ReadNumber(TOK_COMMA, q.nY);
            ReadNumber(TOK_COMMA, q.nWidth);
            ReadNumber(TOK_COMMA, q.nHeight);
            SkipChar(TOK_RPAREN);
            q.bAnimFlags |= QJA_POSITIONED;
            break;
        case KW_ANIMATED:
            q.bAnimFlags |= QJA_ANIMATED;
            ReadNumber(TOK_LPAREN, q.nCels);
            SkipChar(TOK_RPAREN);
            break;
        case KW_SIZE:
            // SIZE writes the same width and height as the last two values of POSITION; the later
            // option wins.
            ReadNumber(TOK_LPAREN, q.nWidth);
            ReadNumber(TOK_COMMA, q.nHeight);
            SkipChar(TOK_RPAREN);
            break;
        case KW_FREQ:
            ReadNumber(TOK_LPAREN, q.nPause);
            ReadNumber(TOK_COMMA, q.nRepeats);
            SkipChar(TOK_RPAREN);
            break;
        default:
            // Plain names and keywords that belong to other statements both end up here. The
            // options after them are not read.
            ReportError(&opt, "Unrecognized keyword.");
            return 102;
        }
    }
    return 0;
}

int CGtlData::ParseNode() {
    const CGtlToken& kw = m_aTokens[m_nCurrent - 1];
    if (m_nNodes >= MAX_NODES - 1) {
        ReportError(&kw, "Too many nodes -- increase MAX_NODES");
        return 700;
    }
    int index = m_nNodes++;
    CGtlNode& n = m_pNodes[index];
    if (m_pLabel) copy_cut(n.szLabel, TokenText(*m_pLabel), LABEL_LENGTH);
    n.bFlags |= NDF_BOARD;
    while (IsChar(TOK_IDENT)) {
        const CGtlToken& opt = Cur();
        int16_t code = opt.nValue;
        Next();
        switch (code) {
        case KW_BITMAP: {
            if (n.bFlags & NDF_RELATIVE) {
                ReportError(&opt, "Duplicate relative position");
                return 701;
            }
            int b = ReadLabelRef(false);
            // With a bitmap found, the numbers that follow are offsets that NodeToPoint adds to
            // its place: (5,8) on a bitmap at 100,40 gives 105,48. They are read even if the
            // lookup failed, so the parser keeps its place.
            if (b >= 0) {
                n.bFlags |= NDF_RELATIVE;
                n.nBitmap = int16_t(b);
            }
            ReadNumber(TOK_LPAREN, n.nX);
            ReadNumber(TOK_COMMA, n.nY);
            SkipChar(TOK_RPAREN);
            break;
        }
        case KW_POSITION:
            ReadNumber(TOK_LPAREN, n.nX);
            ReadNumber(TOK_COMMA, n.nY);
            SkipChar(TOK_RPAREN);
            break;
        case KW_PASSTHRU:
            // The flag is needed along with the 0, or the default at the end would turn the weight
            // into 1.
            n.bFlags |= NDF_WEIGHTED;
            n.bWeight = 0;
            break;
        case KW_LINKPREV:
            if (m_nPrevNode < 0) {
                ReportError(&opt, "No previous node.");
                return 702;
            }
            // m_nPrevNode still names the node before this one, as it moves on only after the
            // options.
            LinkNodes(index, m_nPrevNode);
            break;
        case KW_WEIGHT:
            n.bFlags |= NDF_WEIGHTED;
            ReadByte(n.bWeight);
            break;
        case KW_BORDER: n.bFlags &= uint8_t(~NDF_BOARD); break;
        case KW_SECTOR:
            if (IsChar(TOK_IDENT) || IsChar(TOK_STRING)) {
                n.nSector = FindSectorByName(TokenText(Cur()));
                Next();
            } else {
                n.nSector = SECTOR_DEFAULT;
            }
            break;
        case KW_SENSITIVITY:
            n.bFlags |= NDF_SENSITIVE;
            ReadByte(n.bSensitivity);
            break;
        default:
            ReportError(&opt, "Unrecognized identifier.");
            return 703;
        }
    }
    // The default waits until all options are read, and the flag tells an explicit weight of 0
    // from none given.
    if (!(n.bFlags & NDF_WEIGHTED)) n.bWeight = 1;
    // Reached only when no option returned an error, so a node that failed does not become the
    // previous one.
    m_nPrevNode = int16_t(index);
    return 0;
}

int CGtlData::ParseLink() {
    if (m_pLabel) ReportError(m_pLabel, "Label ignored.");
    if (m_nPrevNode < 0) {
        ReportError(&Cur(), "No previous node.");
        return 101;
    }
    // The link joins the latest node to the named one, in both directions through LinkNodes. An
    // unknown label is reported but gives no error code.
    int n = ReadLabelRef(true);
    if (n >= 0) LinkNodes(m_nPrevNode, n);
    return 0;
}

int CGtlData::ParseDirectory() {
    if (m_pLabel) ReportError(m_pLabel, "Label ignored.");
    if (IsChar(TOK_IDENT) || IsChar(TOK_STRING)) {
        // The cut leaves room for the backslash. A name of full length passes CheckSizes only if
        // it ends in one; that character is cut here and put back below.
        copy_cut(m_szMapDir, TokenText(Cur()), MAP_DIR_LENGTH - 1);
        size_t n = strlen(m_szMapDir);
        // Testing for 0 first avoids reading before the buffer; an empty name becomes a single
        // backslash.
        if (n == 0 || m_szMapDir[n - 1] != '\\') {
            m_szMapDir[n] = '\\';
            m_szMapDir[n + 1] = '\0';
        }
        Next();
    }
    return 0;
}

void CGtlData::ParseLine() {
    m_nCurrent = 0;
    m_pLabel = nullptr;
    // A name followed by a colon is a label even if it spells a keyword, and the statement then
    // starts at the third token.
    if (m_nTokens >= 2 && m_aTokens[0].nType == TOK_IDENT && m_aTokens[1].nType == TOK_COLON) {
        m_pLabel = &m_aTokens[0];
        m_nCurrent = 2;
    }
    int code = 0;
    const CGtlToken& kw = Cur();
    if (kw.nType != TOK_IDENT || kw.nValue == 0) {
        ReportError(&kw, "Unrecognized statement type.");
        code = 101;
    } else if (kw.nValue != KW_BITMAP && kw.nValue != KW_NODE && kw.nValue != KW_LINK &&
               kw.nValue != KW_DIRECTORY && kw.nValue != KW_END) {
        ReportError(&kw, "Unrecognized statement type.");
        code = 102;
    } else if (!(code = CheckSizes(kw.nValue))) {
        // kw refers to the token itself, so it still names the statement after the cursor has
        // moved on.
        Next();
        switch (kw.nValue) {
        case KW_BITMAP: code = ParseBitmap(); break;
        case KW_NODE: code = ParseNode(); break;
        case KW_LINK: code = ParseLink(); break;
        case KW_DIRECTORY: code = ParseDirectory(); break;
        case KW_END: m_bEndOfFile = TRUE; break;
        }
        // The parsers stop at the first token they cannot use, and what is left over is caught
        // here. An earlier error skips this test, since the rest was never read.
        if (!code && Cur().nType != TOK_END) {
            ReportError(&Cur(), "Error - end of line expected.");
            code = 110;
        }
    }
    // The code comes as a second report after the specific message, placed where the cursor
    // stopped.
    if (code) {
        char text[64];
        snprintf(text, sizeof text, "CGtlData::ParseLine -- Error code %i.", code);
        ReportError(&Cur(), text);
    }
}
