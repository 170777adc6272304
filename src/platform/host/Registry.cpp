/*
 * Emulates the registry open, query and close calls over an INI-style file. Each RegOpenKeyExA
 * call reads and parses the whole file again through LoadStore into a map keyed by lower-case key
 * path and value name. It then copies the values of the one key it finds into a mutex-guarded
 * handle table. RegQueryValueExA answers from that copy, and RegCloseKey drops it. Edits made to
 * the file after a key is opened are not seen through that handle.
 */
#include "platform/host/Registry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/host/LocalFile.h"
#include "platform/host/ProgramSearch.h"

namespace tavrel {

namespace {

// A parsed value in the form RegQueryValueExA hands it out: the type code and the exact bytes. For
// strings, the bytes include the closing NUL.
struct Value {
    uint32_t type = REG_SZ;
    std::vector<uint8_t> bytes;
};

constexpr int64_t kMaxRegistryFileBytes = 1024 * 1024;
constexpr const char* kMsInfoKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* kSystemInfoPrograms[] = {"hardinfo", "kinfocenter", "lshw-gtk",
                                               "gnome-system-monitor", "xfce4-taskmanager"};

// Key paths and value names are lowered both when the file is loaded and when they are looked up,
// so matching ignores case.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Only these two roots resolve. Any other handle gives the empty name, which RegOpenKeyExA
// rejects, including a handle that RegOpenKeyExA returned itself.
std::string RootName(HKEY root) {
    switch (root) {
        case HKEY_LOCAL_MACHINE:
            return "HKEY_LOCAL_MACHINE";
        case HKEY_CURRENT_USER:
            return "HKEY_CURRENT_USER";
        default:
            return "";
    }
}

// Comma-separated hex bytes, for example "41,42,ff" gives 0x41 0x42 0xff. An empty list gives no
// bytes. An empty item between commas, trailing junk, a negative value or a value above ff makes
// the whole list nothing.
std::optional<std::vector<uint8_t>> HexBytes(const std::string& list) {
    std::vector<uint8_t> bytes;
    size_t i = 0;
    while (i < list.size()) {
        const size_t comma = list.find(',', i);
        // When no comma follows, comma - i is huge and substr stops at the end of the text, so the
        // last item is the rest of the text.
        const std::string item = list.substr(i, comma - i);
        char* end = nullptr;
        const long v = std::strtol(item.c_str(), &end, 16);
        if (item.empty() || *end != '\0' || v < 0 || v > 255) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(v));
        if (comma == std::string::npos) break;
        i = comma + 1;
    }
    return bytes;
}

std::optional<Value> ParseValue(const std::string& text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        // As in exported registry files, \\ stands for a backslash and \" for a quote.
        std::string s;
        // The check i + 2 < size keeps an escape's second character inside the quotes, so a
        // backslash just before the closing quote stays literal. For example, "a\\b" becomes a\b.
        for (size_t i = 1; i + 1 < text.size(); ++i) {
            if (text[i] == '\\' && i + 2 < text.size() &&
                (text[i + 1] == '\\' || text[i + 1] == '"'))
                ++i;
            s += text[i];
        }
        Value v{REG_SZ, std::vector<uint8_t>(s.begin(), s.end())};
        // The stored size counts the terminator, as a REG_SZ does.
        v.bytes.push_back(0);
        return v;
    }
    if (text.rfind("dword:", 0) == 0) {
        char* end = nullptr;
        const unsigned long n = std::strtoul(text.c_str() + 6, &end, 16);
        // Trailing characters after the digits are rejected, and so is a bare "dword:".
        if (*end != '\0' || text.size() == 6) return std::nullopt;
        Value v{REG_DWORD, {}};
        // The bytes go least significant first: dword:0000021a becomes 1a 02 00 00.
        for (int i = 0; i < 4; ++i) v.bytes.push_back(static_cast<uint8_t>(n >> (8 * i)));
        return v;
    }
    uint32_t type = REG_BINARY;
    std::string list;
    if (text.rfind("hex:", 0) == 0) {
        list = text.substr(4);
    } else if (text.rfind("hex(", 0) == 0 && text.find("):") != std::string::npos) {
        // strtoul stops at the ')', so hex(1):41,42 is type 1 (REG_SZ) holding exactly 41 42, with
        // no NUL added.
        type = static_cast<uint32_t>(std::strtoul(text.c_str() + 4, nullptr, 16));
        list = text.substr(text.find("):") + 2);
    } else {
        return std::nullopt;
    }
    const auto bytes = HexBytes(list);
    if (!bytes) return std::nullopt;
    return Value{type, *bytes};
}

// key path (lower case) -> value name (lower case) -> value
using Store = std::map<std::string, std::map<std::string, Value>>;

// Blank lines and lines starting with ; or # are skipped. A value before the first section is
// dropped, and so is one that ParseValue rejects. A later duplicate name overwrites an earlier
// one, and sections that repeat are merged.
Store LoadStore() {
    Store store;
    // A registry that cannot be read (missing, too large, not a regular file) holds nothing.
    std::istringstream in(LocalFile::Read(RegistryFilePath(), kMaxRegistryFileBytes).ValueOr(""));
    std::string section;
    for (std::string line; std::getline(in, line);) {
        // Files with CRLF line ends would otherwise keep the '\r' in both section names and
        // values.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == ';' || line[first] == '#') continue;
        line = line.substr(first);
        if (line.front() == '[' && line.back() == ']') {
            section = Lower(line.substr(1, line.size() - 2));
            // This creates the key even when the section has no values, so the key can still be
            // opened.
            store[section];
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos || section.empty()) continue;
        std::string name = line.substr(0, equals);
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        if (const auto value = ParseValue(line.substr(equals + 1)))
            store[section][Lower(name)] = *value;
    }
    // Where the file names no system-information program, the first one installed answers.
    auto& msinfo = store[Lower(kMsInfoKey)];
    if (!msinfo.count("path")) {
        for (const char* program : kSystemInfoPrograms) {
            // The found path is stored as a REG_SZ with its closing NUL, the same as a quoted
            // value in the file.
            if (const auto found = FindProgram(program)) {
                Value v{REG_SZ, std::vector<uint8_t>(found->begin(), found->end())};
                v.bytes.push_back(0);
                msinfo["path"] = v;
                break;
            }
        }
    }
    return store;
}

// The table of open handles. Each handle holds its own copy of a key's values as they were at open
// time. Handles count up from 0x1000, below both root constants, and are never reused.
struct OpenKeys {
    std::mutex mutex;
    std::map<HKEY, std::map<std::string, Value>> keys;
    HKEY next = 0x1000;
};

// A function-local static, built on first use; its initialization is thread-safe.
OpenKeys& Keys() {
    static OpenKeys keys;
    return keys;
}

}  // namespace

// The path is chosen in this order: a non-empty TAVREL_REGISTRY, then a non-empty XDG_CONFIG_HOME,
// then HOME/.config, then ./.config. For example, with only HOME=/home/u set, the result is
// /home/u/.config/tavrel/registry.ini.
std::string RegistryFilePath() {
    if (const char* path = std::getenv("TAVREL_REGISTRY"); path && *path) return path;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    const std::filesystem::path base = config && *config
                                           ? std::filesystem::path(config)
                                           : std::filesystem::path(home ? home : ".") / ".config";
    return (base / "tavrel" / "registry.ini").string();
}

int32_t RegOpenKeyExA(HKEY hKey, const std::string& lpSubKey, uint32_t /*ulOptions*/,
                      uint32_t /*samDesired*/, HKEY* phkResult) {
    if (phkResult == nullptr) return ERROR_INVALID_HANDLE;
    *phkResult = 0;
    const std::string root = RootName(hKey);
    if (root.empty()) return ERROR_INVALID_HANDLE;
    // The file is read before the mutex is taken, so other handles are not blocked while the file
    // is parsed.
    const Store store = LoadStore();
    const auto it = store.find(Lower(root + "\\" + lpSubKey));
    if (it == store.end()) return ERROR_FILE_NOT_FOUND;
    OpenKeys& keys = Keys();
    const std::lock_guard<std::mutex> lock(keys.mutex);
    const HKEY handle = keys.next++;
    // The key's value map is copied into the handle table. The store is discarded when this call
    // returns.
    keys.keys[handle] = it->second;
    *phkResult = handle;
    return ERROR_SUCCESS;
}

int32_t RegQueryValueExA(HKEY hKey, const std::string& lpValueName, uint32_t* /*lpReserved*/,
                         uint32_t* lpType, uint8_t* lpData, uint32_t* lpcbData) {
    OpenKeys& keys = Keys();
    const std::lock_guard<std::mutex> lock(keys.mutex);
    const auto key = keys.keys.find(hKey);
    if (key == keys.keys.end()) return ERROR_INVALID_HANDLE;
    const auto value = key->second.find(Lower(lpValueName));
    if (value == key->second.end()) return ERROR_FILE_NOT_FOUND;
    const Value& v = value->second;
    if (lpType) *lpType = v.type;
    const auto size = static_cast<uint32_t>(v.bytes.size());
    // A size-only query. The size includes a string's NUL, so it can be used directly to allocate
    // the buffer.
    if (lpData == nullptr) {
        if (lpcbData) *lpcbData = size;
        return ERROR_SUCCESS;
    }
    if (lpcbData == nullptr) return ERROR_INVALID_HANDLE;
    // Nothing is written to the buffer on this path; only the needed size is reported back.
    if (*lpcbData < size) {
        *lpcbData = size;
        return ERROR_MORE_DATA;
    }
    std::copy(v.bytes.begin(), v.bytes.end(), lpData);
    *lpcbData = size;
    return ERROR_SUCCESS;
}

// A second close of the same handle fails, and so does closing a root, since roots are never in
// the table.
int32_t RegCloseKey(HKEY hKey) {
    OpenKeys& keys = Keys();
    const std::lock_guard<std::mutex> lock(keys.mutex);
    return keys.keys.erase(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // namespace tavrel
