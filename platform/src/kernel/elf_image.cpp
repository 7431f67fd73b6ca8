/*
 * Checks the bytes of an ELF shared object before they are used, and lists the names it exports.
 * The check goes from the file header to the segments and then to the dynamic section, and each
 * stage relies on bounds that the earlier ones proved. Loaded segments are collected on the way
 * and serve to turn addresses into file offsets. The listing is independent of the check: it goes
 * through the section headers and tests the bounds it needs itself. Neither changes or keeps the
 * bytes given to it.
 */
#include "kernel/elf_image.h"

#include <elf.h>

#include <algorithm>
#include <cstring>

namespace tkf::kernel::elf {

namespace {

#if defined(__x86_64__)
constexpr uint16_t kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr uint16_t kMachine = EM_AARCH64;
#else
#error "no ELF machine code for this processor"
#endif

// Real shared objects carry about a dozen segments and forty sections; the
// caps only keep a damaged header from asking for absurd work.
constexpr uint16_t kMaxSegments = 128;
constexpr uint16_t kMaxSections = 8192;
constexpr uint64_t kMaxSpan = uint64_t(1) << 32;  // address space one object may take
constexpr uint64_t kMaxVersionRecords = 4096;

using Bytes = std::span<const uint8_t>;

// Written with a subtraction because off + len could wrap around. For off 90, len 20 and size 100,
// the second test is 20 <= 10 and fails.
bool fits(uint64_t off, uint64_t len, uint64_t size) { return off <= size && len <= size - off; }

template <class T>
T read_at(Bytes b, uint64_t off) {
    // Copied with memcpy because a record may lie at any offset, aligned or not. Nothing is tested
    // here: the caller must first have shown that the whole record is inside the bytes.
    T t;
    std::memcpy(&t, b.data() + off, sizeof t);
    return t;
}

// One PT_LOAD segment. The first filesz bytes come from the file and the rest, up to memsz, is
// zero-filled memory.
struct Load {
    uint64_t vaddr, offset, filesz, memsz;
};

// Views the caller's bytes without owning them, so they must outlive the object. An Image is meant
// for one check, as loads_ is only ever added to.
class Image {
public:
    explicit Image(Bytes b) : b_(b) {}

    bool check(std::string& why) {
        // The order is fixed: segments() needs the header's table position, and dynamic() needs
        // the list of loaded segments.
        if (!header(why) || !segments(why)) return false;
        return dynamic(why);
    }

private:
    bool fail(std::string& why, const char* text) {
        why = text;
        return false;
    }

    bool header(std::string& why) {
        if (b_.size() < sizeof(Elf64_Ehdr)) return fail(why, "shorter than its header");
        eh_ = read_at<Elf64_Ehdr>(b_, 0);
        if (std::memcmp(eh_.e_ident, ELFMAG, SELFMAG) != 0) return fail(why, "not an ELF file");
        if (eh_.e_ident[EI_CLASS] != ELFCLASS64 || eh_.e_ident[EI_DATA] != ELFDATA2LSB ||
            eh_.e_ident[EI_VERSION] != EV_CURRENT || eh_.e_version != EV_CURRENT)
            return fail(why, "not a 64-bit little-endian ELF file");
        if (eh_.e_type != ET_DYN || eh_.e_machine != kMachine) return fail(why, "not a shared object for this machine");
        if (eh_.e_ehsize != sizeof(Elf64_Ehdr) || eh_.e_phentsize != sizeof(Elf64_Phdr))
            return fail(why, "header sizes are wrong");
        if (eh_.e_phnum == 0 || eh_.e_phnum > kMaxSegments) return fail(why, "segment count is wrong");
        // The count is widened to 64 bits before multiplying, and fits() then covers the entire
        // table, so segments() can read its entries without further tests.
        if (!fits(eh_.e_phoff, uint64_t(eh_.e_phnum) * sizeof(Elf64_Phdr), b_.size()))
            return fail(why, "segment table outside the file");
        // A shared object can be loaded without section headers, so they are tested only when the
        // header mentions them.
        if (eh_.e_shoff != 0 || eh_.e_shnum != 0) {
            if (eh_.e_shentsize != sizeof(Elf64_Shdr) || eh_.e_shnum > kMaxSections ||
                (eh_.e_shnum != 0 && eh_.e_shstrndx >= eh_.e_shnum))
                return fail(why, "section header sizes are wrong");
            if (!fits(eh_.e_shoff, uint64_t(eh_.e_shnum) * sizeof(Elf64_Shdr), b_.size()))
                return fail(why, "section table outside the file");
        }
        return true;
    }

    bool segments(std::string& why) {
        std::vector<Elf64_Phdr> others;
        int dynamics = 0;
        for (uint16_t i = 0; i < eh_.e_phnum; ++i) {
            Elf64_Phdr ph = read_at<Elf64_Phdr>(b_, eh_.e_phoff + uint64_t(i) * sizeof(Elf64_Phdr));
            // These two entries describe no bytes in the file, so their other fields are not
            // looked at.
            if (ph.p_type == PT_NULL || ph.p_type == PT_GNU_STACK) continue;
            if (ph.p_filesz > 0 && !fits(ph.p_offset, ph.p_filesz, b_.size()))
                return fail(why, "a segment lies outside the file");
            // A power of two shares no bit with the number below it: 0x1000 & 0xFFF is 0, but
            // 0x1800 & 0x17FF is 0x1000. Values 0 and 1 both mean no alignment.
            if (ph.p_align > 1 && (ph.p_align & (ph.p_align - 1)) != 0) return fail(why, "segment alignment is wrong");
            if (ph.p_type != PT_LOAD) {
                if (ph.p_type == PT_DYNAMIC) {
                    ++dynamics;
                    dyn_ = ph;
                }
                others.push_back(ph);
                continue;
            }
            // Besides refusing odd sizes, these limits keep vaddr + memsz far below 2^64, so the
            // sums made from them later cannot wrap.
            if (ph.p_filesz > ph.p_memsz || ph.p_memsz > kMaxSpan || ph.p_vaddr > kMaxSpan * 16)
                return fail(why, "a loaded segment has impossible sizes");
            // Address and offset must agree modulo the alignment, or the file could not be mapped
            // page by page. Address 0x2E10 at offset 0x1E10 differs by 0x1000 and passes. A
            // negative difference wraps, which does no harm with a power of two.
            if (ph.p_align > 1 && (ph.p_vaddr - ph.p_offset) % ph.p_align != 0)
                return fail(why, "a loaded segment is misaligned");
            if (!loads_.empty()) {
                const Load& prev = loads_.back();
                // Touching segments are allowed. The rising order is also what lets the span below
                // be taken from the first and last segment alone.
                if (ph.p_vaddr < prev.vaddr + prev.memsz) return fail(why, "loaded segments overlap or are out of order");
            }
            loads_.push_back(Load{ph.p_vaddr, ph.p_offset, ph.p_filesz, ph.p_memsz});
        }
        if (loads_.empty()) return fail(why, "no loaded segment");
        if (loads_.back().vaddr + loads_.back().memsz - loads_.front().vaddr > kMaxSpan)
            return fail(why, "loaded segments span too much");
        if (dynamics != 1) return fail(why, "no single dynamic segment");
        // The loader and the unwinder read these through the mapped image.
        for (const Elf64_Phdr& ph : others) {
            switch (ph.p_type) {
            case PT_DYNAMIC:
            case PT_NOTE:
            case PT_GNU_PROPERTY:
            case PT_GNU_EH_FRAME:
            case PT_TLS:
                if (ph.p_filesz > 0 && !backed(ph.p_vaddr, ph.p_filesz))
                    return fail(why, "a segment lies outside the loaded ones");
                break;
            // This range only has its protection changed after loading, so it may reach into
            // zero-filled memory and is tested with mapped().
            case PT_GNU_RELRO:
                if (ph.p_memsz > 0 && !mapped(ph.p_vaddr, ph.p_memsz))
                    return fail(why, "a segment lies outside the loaded ones");
                break;
            default: break;
            }
        }
        return true;
    }

    // [addr, addr + len) lies in the file-backed part of one loaded segment.
    const Load* backing(uint64_t addr, uint64_t len) const {
        // The range must fit in one segment; one that crosses into the next is refused even if
        // both are loaded. The address is compared first so that the subtractions cannot wrap. An
        // empty range right at the end passes.
        for (const Load& l : loads_)
            if (addr >= l.vaddr && addr - l.vaddr <= l.filesz && len <= l.filesz - (addr - l.vaddr)) return &l;
        return nullptr;
    }
    bool backed(uint64_t addr, uint64_t len) const { return backing(addr, len) != nullptr; }
    bool mapped(uint64_t addr, uint64_t len) const {
        // Like backing(), but measured by memsz, so zero-filled memory counts. It is for places
        // that are written at load time, not for data read from the file.
        for (const Load& l : loads_)
            if (addr >= l.vaddr && addr - l.vaddr <= l.memsz && len <= l.memsz - (addr - l.vaddr)) return true;
        return false;
    }
    // File offset of a checked address.
    uint64_t offset_of(uint64_t addr, uint64_t len) const {
        // Gives 0 when the range is not backed, which is also a valid offset. Callers must
        // therefore have tested the same range with backed() first.
        const Load* l = backing(addr, len);
        return l ? l->offset + (addr - l->vaddr) : 0;
    }

    bool string_ok(uint64_t off) const {
        if (off >= strsz_) return false;
        uint64_t at = offset_of(strtab_, strsz_) + off;
        // An offset inside the table is not enough: a zero byte must follow before the table ends,
        // or reading the name would run past it. Needs strtab_ and strsz_ to be set and tested.
        return std::memchr(b_.data() + at, 0, strsz_ - off) != nullptr;
    }

    bool dynamic(std::string& why) {
        if (!backed(dyn_.p_vaddr, dyn_.p_filesz)) return fail(why, "dynamic segment outside the loaded ones");
        uint64_t base = offset_of(dyn_.p_vaddr, dyn_.p_filesz);
        uint64_t count = dyn_.p_filesz / sizeof(Elf64_Dyn);
        bool ended = false;
        // Values indexed by tag. A missing tag reads as 0 and a repeated one keeps its last value.
        // The has array tells a missing tag from one whose value is 0.
        uint64_t v[DT_NUM] = {};
        bool has[DT_NUM] = {};
        uint64_t gnu_hash = 0, versym = 0, verneed = 0, verneednum = 0, verdef = 0, verdefnum = 0;
        bool has_gnu_hash = false, has_versym = false;
        // Name offsets are kept until the loop is done, since the string table's own entry may
        // come after them. DT_NEEDED can occur many times, so v alone would lose some.
        std::vector<uint64_t> names;
        for (uint64_t i = 0; i < count; ++i) {
            Elf64_Dyn d = read_at<Elf64_Dyn>(b_, base + i * sizeof(Elf64_Dyn));
            // The end mark is required because a loader walks the entries until it meets this tag;
            // anything after it is ignored.
            if (d.d_tag == DT_NULL) {
                ended = true;
                break;
            }
            uint64_t val = d.d_un.d_val;
            if (d.d_tag >= 0 && d.d_tag < DT_NUM) {
                v[d.d_tag] = val;
                has[d.d_tag] = true;
            }
            switch (d.d_tag) {
            case DT_NEEDED:
            case DT_SONAME:
            case DT_RPATH:
            case DT_RUNPATH: names.push_back(val); break;
            case DT_GNU_HASH:
                gnu_hash = val;
                has_gnu_hash = true;
                break;
            case DT_VERSYM:
                versym = val;
                has_versym = true;
                break;
            case DT_VERNEED: verneed = val; break;
            case DT_VERNEEDNUM: verneednum = val; break;
            case DT_VERDEF: verdef = val; break;
            case DT_VERDEFNUM: verdefnum = val; break;
            default: break;
            }
        }
        if (!ended) return fail(why, "dynamic section has no end");
        if (!has[DT_STRTAB] || !has[DT_SYMTAB]) return fail(why, "no dynamic symbol or string table");
        strtab_ = v[DT_STRTAB];
        strsz_ = v[DT_STRSZ];
        if (strsz_ == 0 || !backed(strtab_, strsz_)) return fail(why, "string table outside the loaded segments");
        for (uint64_t n : names)
            if (!string_ok(n)) return fail(why, "a library name outside the string table");
        if (has[DT_SYMENT] && v[DT_SYMENT] != sizeof(Elf64_Sym)) return fail(why, "symbol size is wrong");

        // The number of dynamic symbols, from a hash table.
        uint64_t symbols = 0;
        bool counted = false;
        if (has[DT_HASH]) {
            if (!backed(v[DT_HASH], 8)) return fail(why, "hash table outside the loaded segments");
            uint64_t at = offset_of(v[DT_HASH], 8);
            uint64_t nbucket = read_at<uint32_t>(b_, at), nchain = read_at<uint32_t>(b_, at + 4);
            // The table is two counts followed by both arrays of 32-bit words. The chain array has
            // one word per symbol, so nchain is the number of symbols. In 64 bits this sum cannot
            // wrap.
            if (!backed(v[DT_HASH], 8 + 4 * (nbucket + nchain))) return fail(why, "hash table outside the loaded segments");
            symbols = nchain;
            counted = true;
        }
        if (has_gnu_hash) {
            uint64_t n = 0;
            if (!gnu_hash_count(gnu_hash, n)) return fail(why, "hash table outside the loaded segments");
            // With both kinds of table the larger count is used, so the symbol table must cover
            // what either of them can reach.
            if (!counted || n > symbols) symbols = n;
            counted = true;
        }
        if (counted) {
            if (!backed(v[DT_SYMTAB], symbols * sizeof(Elf64_Sym))) return fail(why, "symbol table outside the loaded segments");
            // The version table has one 16-bit entry for each symbol.
            if (has_versym && !backed(versym, symbols * 2)) return fail(why, "version table outside the loaded segments");
        }

        // Relocation tables, and the places they write.
        if (has[DT_RELA] || has[DT_RELASZ]) {
            // Either tag alone is enough to start the test; the absent one then counts as 0.
            if (has[DT_RELAENT] && v[DT_RELAENT] != sizeof(Elf64_Rela)) return fail(why, "relocation size is wrong");
            if (!relocations(v[DT_RELA], v[DT_RELASZ], counted, symbols))
                return fail(why, "relocations outside the loaded segments");
        }
        if (has[DT_JMPREL] || has[DT_PLTRELSZ]) {
            if (has[DT_PLTREL] && v[DT_PLTREL] != DT_RELA) return fail(why, "relocation kind is wrong");
            if (!relocations(v[DT_JMPREL], v[DT_PLTRELSZ], counted, symbols))
                return fail(why, "relocations outside the loaded segments");
        }
        // Both supported processors use the RELA form, where the addend is stored in the record,
        // so a table of the REL form is refused.
        if (has[DT_REL] || has[DT_RELSZ]) return fail(why, "relocation kind is wrong");
        if ((has[DT_RELR] || has[DT_RELRSZ]) && (v[DT_RELRSZ] % 8 != 0 || !backed(v[DT_RELR], v[DT_RELRSZ])))
            return fail(why, "relocations outside the loaded segments");

        // Start-up and shut-down code and its tables.
        for (int tag : {DT_INIT, DT_FINI})
            if (has[tag] && !backed(v[tag], 1)) return fail(why, "start-up code outside the loaded segments");
        const int arrays[][2] = {{DT_INIT_ARRAY, DT_INIT_ARRAYSZ},
                                 {DT_FINI_ARRAY, DT_FINI_ARRAYSZ},
                                 {DT_PREINIT_ARRAY, DT_PREINIT_ARRAYSZ}};
        for (const auto& a : arrays)
            if ((has[a[0]] || has[a[1]]) && (v[a[1]] % 8 != 0 || !mapped(v[a[0]], v[a[1]])))
                return fail(why, "start-up tables outside the loaded segments");

        if (verneednum > 0 && !versions_needed(verneed, verneednum)) return fail(why, "version records are damaged");
        if (verdefnum > 0 && !versions_defined(verdef, verdefnum)) return fail(why, "version records are damaged");
        return true;
    }

    // GNU hash: header, bloom words, buckets, then chains that end with a
    // set low bit; the longest chain starts at the highest bucket.
    bool gnu_hash_count(uint64_t addr, uint64_t& symbols) const {
        // The 16-byte header must be proved readable before its counts are used to compute the
        // size of the rest.
        if (!backed(addr, 16)) return false;
        uint64_t at = offset_of(addr, 16);
        uint64_t nbuckets = read_at<uint32_t>(b_, at), symoffset = read_at<uint32_t>(b_, at + 4);
        uint64_t bloom = read_at<uint32_t>(b_, at + 8);
        uint64_t buckets = addr + 16 + 8 * bloom;
        if (!backed(addr, 16 + 8 * bloom + 4 * nbuckets)) return false;
        uint64_t bat = offset_of(buckets, 4 * nbuckets);
        uint64_t top = 0;
        // An empty bucket holds 0; any other holds the index of the first symbol in its chain.
        for (uint64_t i = 0; i < nbuckets; ++i) top = std::max<uint64_t>(top, read_at<uint32_t>(b_, bat + 4 * i));
        symbols = symoffset;
        // With all buckets empty, only the symbols before symoffset, which are not hashed, are
        // counted.
        if (top == 0) return true;
        // A smaller index would make the subtraction below wrap to a huge start value.
        if (top < symoffset) return false;
        uint64_t chains = buckets + 4 * nbuckets;
        // Follows the last chain to its end mark. With symoffset 5 and top 12, k starts at 7; if
        // the word at 8 is the first odd one, the count is 5 + 8 + 1 = 14. Without an end mark the
        // loop stops where the file-backed part does.
        for (uint64_t k = top - symoffset;; ++k) {
            if (!backed(chains + 4 * k, 4)) return false;
            if (read_at<uint32_t>(b_, offset_of(chains + 4 * k, 4)) & 1) {
                symbols = symoffset + k + 1;
                return true;
            }
        }
    }

    bool relocations(uint64_t addr, uint64_t size, bool counted, uint64_t symbols) const {
        if (size % sizeof(Elf64_Rela) != 0 || !backed(addr, size)) return false;
        uint64_t at = offset_of(addr, size);
        for (uint64_t k = 0; k < size / sizeof(Elf64_Rela); ++k) {
            Elf64_Rela r = read_at<Elf64_Rela>(b_, at + k * sizeof(Elf64_Rela));
            // The target is written at load time, so it may lie in zero-filled memory; the table
            // itself must come from the file.
            if (!mapped(r.r_offset, 8)) return false;
            // Index 0 means that no symbol is used and is accepted even when the count is 0, hence
            // the minimum of 1.
            if (counted && ELF64_R_SYM(r.r_info) >= std::max<uint64_t>(symbols, 1)) return false;
        }
        return true;
    }

    bool versions_needed(uint64_t addr, uint64_t count) const {
        if (count > kMaxVersionRecords) return false;
        // Counts the inner records over all outer ones. Each outer record can claim up to 65535,
        // so a limit per record would still permit a very long walk.
        uint64_t total = 0;
        for (uint64_t i = 0; i < count; ++i) {
            if (!backed(addr, sizeof(Elf64_Verneed))) return false;
            Elf64_Verneed vn = read_at<Elf64_Verneed>(b_, offset_of(addr, sizeof vn));
            if (!string_ok(vn.vn_file)) return false;
            uint64_t aux = addr + vn.vn_aux;
            for (uint16_t k = 0; k < vn.vn_cnt; ++k) {
                if (++total > kMaxVersionRecords || !backed(aux, sizeof(Elf64_Vernaux))) return false;
                Elf64_Vernaux va = read_at<Elf64_Vernaux>(b_, offset_of(aux, sizeof va));
                if (!string_ok(va.vna_name)) return false;
                // A zero link ends the list even when the count promises more, as adding 0 would
                // read the same record again. Links are distances from the start of the current
                // record.
                if (va.vna_next == 0) break;
                aux += va.vna_next;
            }
            if (vn.vn_next == 0) break;
            addr += vn.vn_next;
        }
        return true;
    }

    bool versions_defined(uint64_t addr, uint64_t count) const {
        if (count > kMaxVersionRecords) return false;
        uint64_t total = 0;
        for (uint64_t i = 0; i < count; ++i) {
            if (!backed(addr, sizeof(Elf64_Verdef))) return false;
            Elf64_Verdef vd = read_at<Elf64_Verdef>(b_, offset_of(addr, sizeof vd));
            // Same walk as versions_needed, but here the names are found only in the inner
            // records.
            uint64_t aux = addr + vd.vd_aux;
            for (uint16_t k = 0; k < vd.vd_cnt; ++k) {
                if (++total > kMaxVersionRecords || !backed(aux, sizeof(Elf64_Verdaux))) return false;
                Elf64_Verdaux va = read_at<Elf64_Verdaux>(b_, offset_of(aux, sizeof va));
                if (!string_ok(va.vda_name)) return false;
                if (va.vda_next == 0) break;
                aux += va.vda_next;
            }
            if (vd.vd_next == 0) break;
            addr += vd.vd_next;
        }
        return true;
    }

    Bytes b_;
    // Set by header(); the value-initialised copy is never examined before that.
    Elf64_Ehdr eh_{};
    Elf64_Phdr dyn_{};
    std::vector<Load> loads_;
    // strtab_ is an address in the loaded image and not a file offset, so string_ok() converts it.
    uint64_t strtab_ = 0, strsz_ = 0;
};

}  // namespace

bool check_image(std::span<const uint8_t> file, std::string* why) {
    std::string reason;
    bool ok = Image(file).check(reason);
    // The text is replaced on success too, and is then empty.
    if (why) *why = reason;
    return ok;
}

// Any problem with the headers gives an empty list and no reason. Names come in table order and
// duplicates are kept.
std::vector<std::string> exports(std::span<const uint8_t> data) {
    std::vector<std::string> out;
    if (data.size() < sizeof(Elf64_Ehdr)) return out;
    Elf64_Ehdr eh = read_at<Elf64_Ehdr>(data, 0);
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64) return out;
    if (eh.e_shentsize != sizeof(Elf64_Shdr) || eh.e_shnum > kMaxSections ||
        !fits(eh.e_shoff, uint64_t(eh.e_shnum) * sizeof(Elf64_Shdr), data.size()))
        return out;
    std::vector<Elf64_Shdr> sh(eh.e_shnum);
    for (size_t i = 0; i < sh.size(); ++i) sh[i] = read_at<Elf64_Shdr>(data, eh.e_shoff + i * sizeof(Elf64_Shdr));
    for (const Elf64_Shdr& s : sh) {
        // sh_link is the index of the section that holds the names, so it is tested before it is
        // used on sh.
        if (s.sh_type != SHT_DYNSYM || s.sh_link >= sh.size() || s.sh_entsize != sizeof(Elf64_Sym)) continue;
        const Elf64_Shdr& strs = sh[s.sh_link];
        if (!fits(s.sh_offset, s.sh_size, data.size()) || !fits(strs.sh_offset, strs.sh_size, data.size())) continue;
        const char* names = reinterpret_cast<const char*>(data.data() + strs.sh_offset);
        for (uint64_t i = 0; i < s.sh_size / sizeof(Elf64_Sym); ++i) {
            Elf64_Sym sym = read_at<Elf64_Sym>(data, s.sh_offset + i * sizeof(Elf64_Sym));
            // Undefined symbols are the ones the object imports from others, so they are not
            // listed.
            if (sym.st_shndx == SHN_UNDEF || sym.st_name >= strs.sh_size) continue;
            int bind = ELF64_ST_BIND(sym.st_info), type = ELF64_ST_TYPE(sym.st_info);
            if (bind != STB_GLOBAL && bind != STB_WEAK) continue;
            if (type != STT_FUNC && type != STT_OBJECT) continue;
            const char* name = names + sym.st_name;
            // The length is limited by what is left of the table, since its last name may lack a
            // terminating zero. The name is copied, so the list stays valid after the data is
            // gone.
            out.emplace_back(name, strnlen(name, strs.sh_size - sym.st_name));
        }
    }
    return out;
}

}  // namespace tkf::kernel::elf
