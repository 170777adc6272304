/*
 * Keeps settings as keyed values in memory and reads and writes them as a JSON file. FromText
 * checks the file's frame, then turns each entry into an Entry: a decoded value, a damaged one
 * with its reason, or a picture kept as PNG bytes until its first Read. Impl holds the entries in
 * file order with an index from key to position, so Put replaces a key in place and appends a new
 * one. Read decodes on demand and notes failures and type mismatches once per key. Save writes the
 * entries back, keeping pictures that are still bytes and leaving out other damaged values.
 */
#include "platform/qt/SettingsFile.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <span>

#include "platform/host/LocalFile.h"
#include "platform/qt/QtPictureCodec.h"

namespace tavrel::qt {

namespace {

// A stored value: value is set when it decoded, sDamage when it did not, and png while a picture's
// bytes are kept; Save looks at png before sDamage.
struct Entry {
    std::string sKey;
    Variant value;
    std::string sDamage;  // not empty: the stored value cannot be read
    // A picture that has not been read yet: its PNG bytes, decoded by the first read. They stay
    // when decoding fails, so that saving the file again keeps the picture as it was.
    bool bUndecoded = false;
    QByteArray png;
};

// The order matters: TypeOf, Mismatch and Save pick names by index, and FromText accepts only the
// types in this list.
constexpr const char* kTypeNames[] = {"boolean", "int16", "int32", "text", "picture"};

// The stored type of a value, or null for a value no settings file holds.
const char* TypeOf(const Variant& value) {
    if (std::holds_alternative<bool>(value)) return kTypeNames[0];
    if (std::holds_alternative<int16_t>(value)) return kTypeNames[1];
    if (std::holds_alternative<int32_t>(value)) return kTypeNames[2];
    if (std::holds_alternative<std::string>(value)) return kTypeNames[3];
    if (std::holds_alternative<Picture>(value)) return kTypeNames[4];
    // Reached for std::monostate and double, which Write refuses and Encode fails on.
    return nullptr;
}

bool IsPng(const QByteArray& bytes) {
    return bytes.startsWith("\x89PNG\r\n\x1a\n");
}

// The PNG bytes of a stored picture, checked as far as that is cheap; decoding waits for a read.
ErrorOr<QByteArray> StoredPicture(const QJsonValue& value) {
    if (!value.isString()) return Failure{"a picture is base64 PNG or null"};
    // AbortOnBase64DecodingErrors makes any character outside the base64 alphabet fail the decode
    // instead of being skipped.
    auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return Failure{"the picture is not base64"};
    if (!IsPng(decoded.decoded)) return Failure{"the picture is not a PNG"};
    return std::move(decoded.decoded);
}

// The value of one stored entry other than a picture, or the reason it cannot be read.
ErrorOr<Variant> Decode(const QString& type, const QJsonValue& value) {
    // Accepts only a JSON number that is whole and within [low, high]: for int16, 3.5 fails as not
    // whole and 40000 as out of range, while 7.0 gives 7.
    const auto integer = [&](double low, double high) -> ErrorOr<double> {
        if (!value.isDouble()) return Failure{"not a number"};
        const double d = value.toDouble();
        if (d != std::floor(d) || d < low || d > high)
            return Failure{"not a whole number in range"};
        return d;
    };
    if (type == "boolean") {
        // Only JSON true or false count: 0, 1 or "true" fail.
        if (!value.isBool()) return Failure{"not a boolean"};
        return Variant(value.toBool());
    }
    if (type == "int16") {
        auto d = integer(INT16_MIN, INT16_MAX);
        if (d.IsError()) return d.Error();
        return Variant(static_cast<int16_t>(d.Value()));
    }
    if (type == "int32") {
        auto d = integer(INT32_MIN, INT32_MAX);
        if (d.IsError()) return d.Error();
        return Variant(static_cast<int32_t>(d.Value()));
    }
    // FromText calls this only for known types other than picture, so the type left here is text.
    if (!value.isString()) return Failure{"not a text"};
    return Variant(value.toString().toStdString());
}

// Why a stored value cannot become the type of the default it is read with, if it cannot.
std::optional<std::string> Mismatch(const Variant& value, const Variant& vDefault) {
    // Turns a failed conversion into a reason naming the wanted type; a conversion that succeeds
    // gives no mismatch.
    const auto why = [](const auto& converted, const char* sType) -> std::optional<std::string> {
        if (!converted.IsError()) return std::nullopt;
        return "cannot be read as " + std::string(sType) + ": " + converted.Error().sReason;
    };
    if (std::holds_alternative<bool>(vDefault))
        return why(conversion::ToBool(value), kTypeNames[0]);
    if (std::holds_alternative<int16_t>(vDefault))
        return why(conversion::ToInt16(value), kTypeNames[1]);
    if (std::holds_alternative<int32_t>(vDefault))
        return why(conversion::ToInt32(value), kTypeNames[2]);
    if (std::holds_alternative<std::string>(vDefault))
        return why(conversion::ToText(value), kTypeNames[3]);
    if (std::holds_alternative<Picture>(vDefault))
        return why(conversion::ToPicture(value), kTypeNames[4]);
    // A default of no value or of a fractional number gives no type to check against.
    return std::nullopt;
}

std::string WholeNumber(double d) {
    char text[32];
    // %.15g prints whole numbers without decimals, so a version of 2 shows as 2 rather than the
    // 2.000000 that std::to_string gives.
    std::snprintf(text, sizeof text, "%.15g", d);
    return text;
}

// Turns a value into its JSON form for Save: an empty picture becomes null, which FromText reads
// back as an empty Picture, and any other picture becomes its PNG bytes in base64.
ErrorOr<QJsonValue> Encode(const Variant& value, const QtPictureCodec& codec) {
    struct Visitor {
        const QtPictureCodec& codec;
        ErrorOr<QJsonValue> operator()(std::monostate) const { return Failure{"no value"}; }
        ErrorOr<QJsonValue> operator()(bool b) const { return QJsonValue(b); }
        ErrorOr<QJsonValue> operator()(int16_t v) const { return QJsonValue(v); }
        ErrorOr<QJsonValue> operator()(int32_t v) const { return QJsonValue(v); }
        ErrorOr<QJsonValue> operator()(double) const {
            return Failure{"no settings value is fractional"};
        }
        ErrorOr<QJsonValue> operator()(const std::string& s) const {
            return QJsonValue(QString::fromStdString(s));
        }
        ErrorOr<QJsonValue> operator()(const Picture& p) const {
            if (p.IsEmpty()) return QJsonValue(QJsonValue::Null);
            const auto png = codec.ToPng(p);
            if (png.IsError()) return png.Error();
            const QByteArray bytes(reinterpret_cast<const char*>(png.Value().data()),
                                   static_cast<qsizetype>(png.Value().size()));
            return QJsonValue(QString::fromLatin1(bytes.toBase64()));
        }
    };
    return std::visit(Visitor{codec}, value);
}

std::string LineAndColumn(const QByteArray& text, int offset) {
    int line = 1, column = 1;
    for (int i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

// entries hold the values in file and write order; index maps each key to its position and, with
// std::less<>, can be searched with a std::string_view without building a string.
struct SettingsFile::Impl {
    std::vector<Entry> entries;
    std::map<std::string, size_t, std::less<>> index;
    QtPictureCodec codec;
    int64_t lPictureBudget = kMaxPicturePixelsRead;
    std::vector<UnreadValue> unread;
    // Records which keys are already in unread, so a key that fails many times is listed once,
    // with the reason of its first failure.
    std::set<std::string, std::less<>> unreadKeys;

    void NoteUnread(const std::string& sKey, const std::string& sReason) {
        if (unreadKeys.insert(sKey).second) unread.push_back(UnreadValue{sKey, sReason});
    }

    void DecodeOnFirstRead(Entry& entry) {
        if (!entry.bUndecoded) return;
        const ErrorOr<Picture> picture =
            codec.FromBytes(std::span(reinterpret_cast<const uint8_t*>(entry.png.constData()),
                                      static_cast<size_t>(entry.png.size())),
                            lPictureBudget);
        // The flag is cleared whether or not decoding works, so a picture is decoded at most once
        // and later reads see its sDamage.
        entry.bUndecoded = false;
        if (picture.IsError()) {
            entry.sDamage = picture.Error().sReason;
            return;
        }
        entry.value = picture.Value();
        // On success the bytes are dropped, so Save encodes the picture from value; on failure
        // they stay and Save writes them back unchanged.
        entry.png = QByteArray();
    }

    void Put(Entry entry) {
        // An existing key keeps its position and takes the new entry whole, dropping any damage or
        // kept PNG bytes; a key repeated in a file ends with its last value at its first position.
        if (const auto it = index.find(entry.sKey); it != index.end()) {
            entries[it->second] = std::move(entry);
            return;
        }
        index.emplace(entry.sKey, entries.size());
        entries.push_back(std::move(entry));
    }
};

// Defined here, where Impl is complete, because std::unique_ptr needs the full type to destroy and
// move it.
SettingsFile::SettingsFile() : impl_(std::make_unique<Impl>()) {}
SettingsFile::~SettingsFile() = default;
SettingsFile::SettingsFile(SettingsFile&&) noexcept = default;
SettingsFile& SettingsFile::operator=(SettingsFile&&) noexcept = default;

ErrorOr<SettingsFile> SettingsFile::Load(const std::string& sPath) {
    ErrorOr<std::string> text = LocalFile::Read(sPath, kMaxFileBytes);
    if (text.IsError()) {
        // LocalFile's reason is matched by its wording: one starting with "larger than" is
        // reported as the file being too large for settings, and any other is passed on after the
        // path.
        if (text.Error().sReason.starts_with("larger than"))
            return Failure{sPath + ": too large for a settings file (" + text.Error().sReason +
                           ")"};
        return Failure{sPath + ": " + text.Error().sReason};
    }
    return FromText(text.Value(), sPath);
}

ErrorOr<SettingsFile> SettingsFile::FromText(const std::string& sText, const std::string& sPath) {
    if (static_cast<int64_t>(sText.size()) > kMaxFileBytes)
        return Failure{sPath + ": too large for a settings file"};
    // fromRawData does not copy, so text stays valid only while sText lives, which covers this
    // whole function.
    const QByteArray text =
        QByteArray::fromRawData(sText.data(), static_cast<qsizetype>(sText.size()));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return Failure{sPath + ": " + LineAndColumn(text, error.offset) + ": " +
                       error.errorString().toStdString()};
    if (!document.isObject())
        return Failure{sPath + ": not a settings file (no object at the top)"};
    const QJsonObject top = document.object();
    // A missing or non-text format reads as an empty string and is refused like a wrong one.
    if (top.value("format").toString() != kFormat)
        return Failure{sPath + ": not a settings file (format \"" +
                       top.value("format").toString().toStdString() + "\", expected \"" + kFormat +
                       "\")"};
    const QJsonValue version = top.value("version");
    // The version must be a JSON number, whole and at least 1: 1.5, 0 or "1" fail here, and 2
    // fails below as newer than kVersion.
    if (!version.isDouble() || version.toDouble() != std::floor(version.toDouble()) ||
        version.toDouble() < 1)
        return Failure{sPath + ": the version is missing or not a whole number"};
    if (version.toDouble() > kVersion)
        return Failure{sPath + ": version " + WholeNumber(version.toDouble()) +
                       " is newer than this program reads (" + std::to_string(kVersion) + ")"};
    if (!top.value("values").isArray()) return Failure{sPath + ": \"values\" is not a list"};

    SettingsFile settings;
    const QJsonArray values = top.value("values").toArray();
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QJsonObject entry = values[i].toObject();
        const QString type = entry.value("type").toString();
        const bool bKnownType = std::find(std::begin(kTypeNames), std::end(kTypeNames),
                                          type.toStdString()) != std::end(kTypeNames);
        // A malformed entry fails the whole load, while a badly typed value only marks its own
        // entry as damaged; entries are counted from 1 in the message.
        if (!values[i].isObject() || !entry.value("key").isString() || !bKnownType)
            return Failure{
                sPath + ": value " + std::to_string(i + 1) +
                " needs a text \"key\" and a \"type\" of boolean, int16, int32, text or picture"};
        Entry stored{entry.value("key").toString().toStdString(), Variant(), "", false, {}};
        const QJsonValue value = entry.value("value");
        // A non-null picture is only checked and kept as PNG bytes; null stands for the empty
        // picture.
        if (type == kTypeNames[4] && !value.isNull()) {
            ErrorOr<QByteArray> png = StoredPicture(value);
            if (png.IsError()) {
                stored.sDamage = png.Error().sReason;
            } else {
                stored.bUndecoded = true;
                stored.png = std::move(png).Value();
            }
        } else if (type == kTypeNames[4]) {
            stored.value = Picture();
        } else if (ErrorOr<Variant> decoded = Decode(type, value); decoded.IsError()) {
            stored.sDamage = decoded.Error().sReason;
        } else {
            stored.value = std::move(decoded).Value();
        }
        settings.impl_->Put(std::move(stored));
    }
    return settings;
}

ErrorOr<void> SettingsFile::Save(const std::string& sPath) const {
    QJsonArray values;
    for (const Entry& entry : impl_->entries) {
        // Pictures still held as bytes, whether not yet read or failed to decode, are written back
        // as they came.
        if (!entry.png.isEmpty()) {
            values.append(QJsonObject{{"key", QString::fromStdString(entry.sKey)},
                                      {"type", QString::fromLatin1(kTypeNames[4])},
                                      {"value", QString::fromLatin1(entry.png.toBase64())}});
            continue;
        }
        if (!entry.sDamage.empty()) continue;  // what could not be read is not written back
        const ErrorOr<QJsonValue> value = Encode(entry.value, impl_->codec);
        // One value that cannot be encoded stops the save before anything is written, and the
        // error names its key.
        if (value.IsError())
            return Failure{sPath + ": " + entry.sKey + ": " + value.Error().sReason};
        values.append(QJsonObject{{"key", QString::fromStdString(entry.sKey)},
                                  {"type", QString::fromLatin1(TypeOf(entry.value))},
                                  {"value", value.Value()}});
    }
    const QJsonObject top{{"format", kFormat}, {"version", kVersion}, {"values", values}};
    const QByteArray text = QJsonDocument(top).toJson(QJsonDocument::Indented);
    return LocalFile::Replace(sPath, std::string_view(text.constData(), text.size()));
}

ErrorOr<void> SettingsFile::Write(std::string_view sKey, const Variant& value,
                                  const Variant& /*vDefault*/) {
    // Only std::monostate and double are refused; storing replaces any damaged or undecoded entry
    // for the key.
    if (TypeOf(value) == nullptr)
        return Failure{"a settings file cannot hold this value: " + std::string(sKey)};
    impl_->Put(Entry{std::string(sKey), value, "", false, {}});
    return {};
}

ErrorOr<Variant> SettingsFile::Read(std::string_view sKey, const Variant& vDefault) {
    const auto it = impl_->index.find(sKey);
    // A missing key is not an unread value: the default comes back without a note.
    if (it == impl_->index.end()) return vDefault;
    Entry& entry = impl_->entries[it->second];
    impl_->DecodeOnFirstRead(entry);
    if (!entry.sDamage.empty()) {
        impl_->NoteUnread(entry.sKey, entry.sDamage);
        return Failure{entry.sKey + ": " + entry.sDamage};
    }
    // A mismatch is noted, but the stored value still comes back as it is; converting it to the
    // default's type is left to the caller.
    if (const auto mismatch = Mismatch(entry.value, vDefault))
        impl_->NoteUnread(entry.sKey, *mismatch);
    return entry.value;
}

std::vector<std::string> SettingsFile::Keys() const {
    std::vector<std::string> keys;
    for (const Entry& entry : impl_->entries) keys.push_back(entry.sKey);
    return keys;
}

const std::vector<SettingsFile::UnreadValue>& SettingsFile::UnreadValues() const {
    return impl_->unread;
}

}  // namespace tavrel::qt
