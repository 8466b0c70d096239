// make-bible: converts an installed SWORD Bible module into a Bible database
// (.bdb) that Cantiva loads into its verse tree.
//
//   make-bible [--module NAME] [--force] OUTPUT.bdb
//
// The default module is Debian's King James Version (engKJV2006eb). Verses
// are rendered as plain text with every option filter off (no Strong's
// numbers, footnotes, morphology or headings); a leading paragraph mark is
// dropped and white space is trimmed and collapsed. Books are taken in the
// order of the 66 book names below, whatever order the module's
// versification uses; books the module lacks, and verses it leaves empty,
// are skipped.

#include "bible_schema.h"

#include <sqlite3.h>

#include <markupfiltmgr.h>
#include <swbuf.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>
#include <versificationmgr.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr const char *kDefaultModule = "engKJV2006eb";

struct CanonBook
{
    const char *name;  // as stored in Bible.Book
    const char *osis;  // OSIS book identifier used by SWORD
};

// The 66 books in reading order. Their position (1-based) times 1000 is the
// bookref; 40 and above is the New Testament.
constexpr CanonBook kBooks[] = {
    {"Genesis", "Gen"}, {"Exodus", "Exod"}, {"Leviticus", "Lev"},
    {"Numbers", "Num"}, {"Deuteronomy", "Deut"}, {"Joshua", "Josh"},
    {"Judges", "Judg"}, {"Ruth", "Ruth"}, {"1 Samuel", "1Sam"},
    {"2 Samuel", "2Sam"}, {"1 Kings", "1Kgs"}, {"2 Kings", "2Kgs"},
    {"1 Chronicles", "1Chr"}, {"2 Chronicles", "2Chr"}, {"Ezra", "Ezra"},
    {"Nehemiah", "Neh"}, {"Esther", "Esth"}, {"Job", "Job"},
    {"Psalms", "Ps"}, {"Proverbs", "Prov"}, {"Ecclesiastes", "Eccl"},
    {"Song of Songs", "Song"}, {"Isaiah", "Isa"}, {"Jeremiah", "Jer"},
    {"Lamentations", "Lam"}, {"Ezekiel", "Ezek"}, {"Daniel", "Dan"},
    {"Hosea", "Hos"}, {"Joel", "Joel"}, {"Amos", "Amos"},
    {"Obadiah", "Obad"}, {"Jonah", "Jonah"}, {"Micah", "Mic"},
    {"Nahum", "Nah"}, {"Habakkuk", "Hab"}, {"Zephaniah", "Zeph"},
    {"Haggai", "Hag"}, {"Zechariah", "Zech"}, {"Malachi", "Mal"},
    {"Matthew", "Matt"}, {"Mark", "Mark"}, {"Luke", "Luke"},
    {"John", "John"}, {"Acts", "Acts"}, {"Romans", "Rom"},
    {"1 Corinthians", "1Cor"}, {"2 Corinthians", "2Cor"}, {"Galatians", "Gal"},
    {"Ephesians", "Eph"}, {"Philippians", "Phil"}, {"Colossians", "Col"},
    {"1 Thessalonians", "1Thess"}, {"2 Thessalonians", "2Thess"},
    {"1 Timothy", "1Tim"}, {"2 Timothy", "2Tim"}, {"Titus", "Titus"},
    {"Philemon", "Phlm"}, {"Hebrews", "Heb"}, {"James", "Jas"},
    {"1 Peter", "1Pet"}, {"2 Peter", "2Pet"}, {"1 John", "1John"},
    {"2 John", "2John"}, {"3 John", "3John"}, {"Jude", "Jude"},
    {"Revelation", "Rev"},
};
static_assert(std::size(kBooks) == 66);

void usage(std::ostream &out)
{
    out << "Usage: make-bible [--module NAME] [--force] OUTPUT.bdb\n"
           "Converts an installed SWORD Bible module (default "
        << kDefaultModule
        << ") into a Bible database.\n"
           "  --module NAME  the SWORD module to convert\n"
           "  --force        replace OUTPUT.bdb when it exists\n";
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Trims the text, collapses every run of white space into one blank and
// drops paragraph marks ("\xC2\xB6", the pilcrow) at the start.
std::string cleanVerse(std::string_view raw)
{
    static constexpr std::string_view kPilcrow = "\xC2\xB6";
    std::string out;
    out.reserve(raw.size());
    bool pendingSpace = false;
    for (char c : raw) {
        if (isSpace(c)) {
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace)
            out += ' ';
        pendingSpace = false;
        out += c;
        // A pilcrow that starts the verse goes, with the blank after it.
        if (out == kPilcrow) {
            out.clear();
        }
    }
    return out;
}

std::vector<std::string> installedBibles(sword::SWMgr &mgr)
{
    std::vector<std::string> names;
    for (const auto &entry : mgr.getModules()) {
        sword::SWModule *module = entry.second;
        if (module && std::string_view(module->getType()) == sword::SWMgr::MODTYPE_BIBLES)
            names.emplace_back(module->getName());
    }
    return names;
}

// Switches every option filter off, so that the plain text carries no
// Strong's numbers, morphology, footnotes, headings or the like. Options
// without an "Off" value (textual variants) take their first value, the
// primary reading.
void allOptionsOff(sword::SWMgr &mgr)
{
    sword::StringList options = mgr.getGlobalOptions();
    for (const sword::SWBuf &option : options) {
        sword::StringList values = mgr.getGlobalOptionValues(option.c_str());
        bool hasOff = false;
        for (const sword::SWBuf &value : values)
            hasOff = hasOff || value == "Off";
        if (hasOff)
            mgr.setGlobalOption(option.c_str(), "Off");
        else if (!values.empty())
            mgr.setGlobalOption(option.c_str(), values.front().c_str());
    }
}

struct Statement
{
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

class Writer
{
public:
    explicit Writer(const std::string &path) : m_path(path) {}
    ~Writer()
    {
        // A statement still prepared keeps the connection from closing.
        sqlite3_finalize(m_insert.stmt);
        m_insert.stmt = nullptr;
        sqlite3_close(m_db);
    }

    bool open()
    {
        if (sqlite3_open_v2(m_path.c_str(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            return fail("cannot create");
        if (!exec(kBibleSchema) || !exec("BEGIN"))
            return false;
        if (sqlite3_prepare_v2(m_db,
                               "INSERT INTO Bible (Ref, Book, bookref, chapter, verse, Text) "
                               "VALUES (?, ?, ?, ?, ?, ?)",
                               -1, &m_insert.stmt, nullptr) != SQLITE_OK)
            return fail("cannot prepare insert");
        return true;
    }

    bool add(long long ref, const char *book, int bookref, int chapter, int verse,
             const std::string &text)
    {
        sqlite3_stmt *s = m_insert.stmt;
        sqlite3_bind_int64(s, 1, ref);
        sqlite3_bind_text(s, 2, book, -1, SQLITE_STATIC);
        sqlite3_bind_int(s, 3, bookref);
        sqlite3_bind_int(s, 4, chapter);
        sqlite3_bind_int(s, 5, verse);
        sqlite3_bind_text(s, 6, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc == SQLITE_DONE || fail("cannot insert");
    }

    bool commit() { return exec("COMMIT"); }

private:
    bool exec(const char *sql)
    {
        char *message = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
            return true;
        std::cerr << "make-bible: " << m_path << ": " << (message ? message : "SQL error") << '\n';
        sqlite3_free(message);
        return false;
    }

    bool fail(const char *what)
    {
        std::cerr << "make-bible: " << m_path << ": " << what << ": "
                  << (m_db ? sqlite3_errmsg(m_db) : "out of memory") << '\n';
        return false;
    }

    std::string m_path;
    sqlite3 *m_db = nullptr;
    Statement m_insert;
};

// Writes every verse of the module into the writer; returns the number of
// verses written, or -1 on a write failure.
long long convert(sword::SWModule &module, Writer &writer)
{
    std::unique_ptr<sword::SWKey> baseKey(module.createKey());
    auto *key = dynamic_cast<sword::VerseKey *>(baseKey.get());
    if (!key)
        return 0;
    const sword::VersificationMgr::System *system =
        sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem(
            key->getVersificationSystem());
    if (!system)
        return 0;
    key->setIntros(false);
    key->setAutoNormalize(false);
    const int otBooks = system->getBMAX()[0];

    long long ref = 0;
    for (int canon = 0; canon < int(std::size(kBooks)); ++canon) {
        const CanonBook &book = kBooks[canon];
        // 1-based over both testaments; getBook() counts from 0.
        const int number = system->getBookNumberByOSISName(book.osis) - 1;
        if (number < 0)
            continue;
        const sword::VersificationMgr::Book *info = system->getBook(number);
        if (!info)
            continue;
        const int bookref = (canon + 1) * 1000;
        for (int chapter = 1; chapter <= info->getChapterMax(); ++chapter) {
            const int verses = info->getVerseMax(chapter);
            for (int verse = 1; verse <= verses; ++verse) {
                key->setTestament(number < otBooks ? 1 : 2);
                key->setBook(char(number < otBooks ? number + 1 : number - otBooks + 1));
                key->setChapter(chapter);
                key->setVerse(verse);
                module.setKey(*key);
                const sword::SWBuf rendered = module.renderText();
                const std::string text = cleanVerse(std::string_view(rendered.c_str(), rendered.length()));
                if (text.empty())
                    continue;
                if (!writer.add(++ref, book.name, bookref, chapter, verse,
                                std::to_string(verse) + " - " + text))
                    return -1;
            }
        }
    }
    return ref;
}

} // namespace

int main(int argc, char **argv)
{
    std::string moduleName = kDefaultModule;
    std::string output;
    bool force = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--module" && i + 1 < argc) {
            moduleName = argv[++i];
        } else if (arg == "--force") {
            force = true;
        } else if (arg == "-h" || arg == "--help") {
            usage(std::cout);
            return 0;
        } else if (!arg.empty() && arg[0] != '-' && output.empty()) {
            output = arg;
        } else {
            usage(std::cerr);
            return 2;
        }
    }
    if (output.empty()) {
        usage(std::cerr);
        return 2;
    }

    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(output, ec) && !force) {
        std::cerr << "make-bible: " << output << " exists; use --force to replace it.\n";
        return 1;
    }

    sword::SWMgr mgr(new sword::MarkupFilterMgr(sword::FMT_PLAIN));
    allOptionsOff(mgr);
    sword::SWModule *module = mgr.getModule(moduleName.c_str());
    if (!module || std::string_view(module->getType()) != sword::SWMgr::MODTYPE_BIBLES) {
        std::cerr << "No such Bible module: " << moduleName << ". Installed: ";
        const std::vector<std::string> names = installedBibles(mgr);
        if (names.empty())
            std::cerr << "none";
        for (size_t i = 0; i < names.size(); ++i)
            std::cerr << (i ? ", " : "") << names[i];
        std::cerr << '\n';
        return 1;
    }

    // Build beside the target and move it into place only when complete, so
    // that a failed run never leaves a partial Bible behind.
    const std::string temp = output + ".part";
    fs::remove(temp, ec);
    long long verses = 0;
    {
        Writer writer(temp);
        if (!writer.open() || (verses = convert(*module, writer)) < 0 || !writer.commit()) {
            fs::remove(temp, ec);
            return 1;
        }
    }
    if (verses == 0) {
        std::cerr << "make-bible: module " << moduleName << " has no verses of the 66 books.\n";
        fs::remove(temp, ec);
        return 1;
    }
    fs::rename(temp, output, ec);
    if (ec) {
        std::cerr << "make-bible: cannot write " << output << ": " << ec.message() << '\n';
        fs::remove(temp, ec);
        return 1;
    }
    std::cout << "make-bible: " << verses << " verses of " << moduleName << " written to "
              << output << '\n';
    return 0;
}
