#include "platform/Json.h"

#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <variant>

namespace velmora::platform {

namespace {

// Objects up to this many members are searched by a plain scan; past it a hash index is built
// on the first lookup. Measured with keys of mixed length (bench_JsonBench, BM_MemberLookup),
// a scan costs about what one hash lookup does somewhere between 12 and 20 members.
constexpr size_t kIndexThreshold = 16;
// Nesting allowed in a parsed text, so that a hostile answer cannot exhaust memory or time.
constexpr size_t kMaxParseDepth = 512;
// Nesting walked by Dump, Clone and ==. They use their own stack, so this only stops a tree
// that was made to contain itself from looping until memory runs out.
constexpr size_t kMaxWalkDepth = 10000;
constexpr size_t kNotFound = static_cast<size_t>(-1);
// Nesting freed by plain recursion before the destructor switches to its own stack.
constexpr size_t kRecursiveFreeDepth = 64;

using JsonArray = std::vector<Json>;
using JsonMember = std::pair<std::string, Json>;

size_t HashKey(std::string_view key) { return std::hash<std::string_view> {}(key); }

// Open-addressing table from a key's hash to its position in the member vector. A slot keeps
// the upper hash bits beside the position so that most mismatches cost no string compare.
class KeyIndex {
public:
    explicit KeyIndex(const std::vector<JsonMember>& members) { Rebuild(members); }

    size_t Find(const std::vector<JsonMember>& members, std::string_view key, size_t hash) const
    {
        const uint64_t tag = Tag(hash);
        for (size_t slot = hash & mMask;; slot = (slot + 1) & mMask) {
            const uint64_t entry = mSlots[slot];
            if (entry == 0) {
                return kNotFound;
            }
            if ((entry & kTagMask) == tag) {
                const size_t position = static_cast<size_t>(entry & kPositionMask) - 1;
                if (members[position].first == key) {
                    return position;
                }
            }
        }
    }

    // Records the member just appended at `position`.
    void Added(const std::vector<JsonMember>& members, size_t hash, size_t position)
    {
        if ((position + 1) * 2 > mSlots.size()) {
            Rebuild(members);
            return;
        }
        Insert(hash, position);
    }

private:
    static constexpr uint64_t kPositionMask = 0xffffffffu;
    static constexpr uint64_t kTagMask = ~kPositionMask;

    static uint64_t Tag(size_t hash) { return (static_cast<uint64_t>(hash) >> 32) << 32; }

    void Rebuild(const std::vector<JsonMember>& members)
    {
        size_t capacity = 32;
        while (capacity < members.size() * 2 + 2) {
            capacity *= 2;
        }
        mSlots.assign(capacity, 0);
        mMask = capacity - 1;
        for (size_t i = 0; i < members.size(); ++i) {
            Insert(HashKey(members[i].first), i);
        }
    }

    void Insert(size_t hash, size_t position)
    {
        size_t slot = hash & mMask;
        while (mSlots[slot] != 0) {
            slot = (slot + 1) & mMask;
        }
        mSlots[slot] = Tag(hash) | static_cast<uint64_t>(position + 1);
    }

    std::vector<uint64_t> mSlots;
    size_t mMask = 0;
};

struct JsonObject {
    std::vector<JsonMember> members;
    std::unique_ptr<KeyIndex> index; // built lazily, dropped when members are removed
};

// Position of the member, or kNotFound. `hash` receives the key's hash when one was computed
// (0 otherwise), so that a following append does not hash twice.
size_t FindMember(JsonObject& object, std::string_view key, size_t* hash = nullptr)
{
    auto& members = object.members;
    if (members.size() <= kIndexThreshold && !object.index) {
        for (size_t i = 0; i < members.size(); ++i) {
            if (members[i].first == key) {
                return i;
            }
        }
        if (hash) {
            *hash = 0;
        }
        return kNotFound;
    }
    if (!object.index) {
        object.index = std::make_unique<KeyIndex>(members);
    }
    const size_t keyHash = HashKey(key);
    if (hash) {
        *hash = keyHash;
    }
    return object.index->Find(members, key, keyHash);
}

void AppendMember(JsonObject& object, std::string&& key, Json&& value, size_t hash)
{
    object.members.emplace_back(std::move(key), std::move(value));
    if (object.index) {
        object.index->Added(object.members, hash, object.members.size() - 1);
    }
}

// Sets a member, replacing an existing one in place (the last value wins, the first place stays).
void PutMember(JsonObject& object, std::string&& key, Json&& value)
{
    size_t hash = 0;
    const size_t position = FindMember(object, key, &hash);
    if (position != kNotFound) {
        object.members[position].second = std::move(value);
        return;
    }
    AppendMember(object, std::move(key), std::move(value), hash);
}

} // namespace

struct JsonNode {
    // The alternatives' order is used by Type(): null, bool, integer, double, text, array, object.
    using Value = std::variant<std::monostate, bool, int64_t, double, std::string, JsonArray, JsonObject>;

    template <typename T, typename... Args>
    explicit JsonNode(std::in_place_type_t<T> kind, Args&&... args)
        : value(kind, std::forward<Args>(args)...)
    {
    }
    JsonNode(const JsonNode&) = delete;
    JsonNode& operator=(const JsonNode&) = delete;
    ~JsonNode();

    Value value;
};

namespace {

template <typename T, typename... Args>
Json MakeJson(Args&&... args)
{
    return Json(std::make_shared<JsonNode>(std::in_place_type<T>, std::forward<Args>(args)...));
}

template <typename T>
T* Get(const std::shared_ptr<JsonNode>& node)
{
    return node ? std::get_if<T>(&node->value) : nullptr;
}

bool IsContainer(const JsonNode& node)
{
    return std::holds_alternative<JsonArray>(node.value) || std::holds_alternative<JsonObject>(node.value);
}

// Moves the children that only this tree holds and that have children of their own into
// `pending`, so that freeing them happens in the caller's loop instead of by recursion.
void TakeOwnedContainers(JsonNode& node, std::vector<Json>& pending)
{
    auto take = [&pending](Json& child) {
        const auto& childNode = child.Node();
        if (childNode && childNode.use_count() == 1 && IsContainer(*childNode)) {
            pending.push_back(std::move(child));
        }
    };
    if (auto* array = std::get_if<JsonArray>(&node.value)) {
        for (Json& item : *array) {
            take(item);
        }
    } else if (auto* object = std::get_if<JsonObject>(&node.value)) {
        for (auto& member : object->members) {
            take(member.second);
        }
    }
}

} // namespace

JsonNode::~JsonNode()
{
    // Freeing a container frees its children from inside this destructor. Up to a modest depth
    // that recursion is harmless and costs nothing extra; deeper down the rest of the tree is
    // taken apart in a loop so that a long chain cannot exhaust the stack.
    thread_local size_t depth = 0;
    if (!IsContainer(*this)) {
        return;
    }
    if (depth < kRecursiveFreeDepth) {
        ++depth;
        if (auto* array = std::get_if<JsonArray>(&value)) {
            array->clear();
        } else {
            std::get<JsonObject>(value).members.clear();
        }
        --depth;
        return;
    }
    std::vector<Json> pending;
    TakeOwnedContainers(*this, pending);
    while (!pending.empty()) {
        Json last = std::move(pending.back());
        pending.pop_back();
        TakeOwnedContainers(*last.Node(), pending);
    }
}

namespace {

// Saturating conversion: truncation toward zero, clamped to int64_t, NaN reads 0.
int64_t DoubleToLong(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 9223372036854775808.0) {
        return std::numeric_limits<int64_t>::max();
    }
    if (value <= -9223372036854775808.0) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(value);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A number written as text, read by AsInt / AsDouble / GetInteger.
struct TextNumber {
    bool isInteger = false;
    int64_t integer = 0;
    double real = 0;
};

// Reads a decimal number that fills the whole text apart from surrounding spaces. Words such
// as "inf" or "nan" and texts with anything after the number are not numbers.
std::optional<TextNumber> ReadTextNumber(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    size_t digitsAt = 0;
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1); // from_chars takes no plus sign
    } else if (!text.empty() && text.front() == '-') {
        digitsAt = 1;
    }
    if (text.size() <= digitsAt) {
        return std::nullopt;
    }
    const char lead = text[digitsAt];
    if (!(lead >= '0' && lead <= '9') && lead != '.') {
        return std::nullopt;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();

    TextNumber number;
    auto [intEnd, intError] = std::from_chars(begin, end, number.integer);
    if (intError == std::errc() && intEnd == end) {
        number.isInteger = true;
        return number;
    }
    auto [realEnd, realError] = std::from_chars(begin, end, number.real);
    if (realEnd != end) {
        return std::nullopt;
    }
    if (realError == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow or underflow; strtod gives the
        // saturated (or zero) value we want.
        number.real = std::strtod(std::string(text).c_str(), nullptr);
    } else if (realError != std::errc()) {
        return std::nullopt;
    }
    return number;
}

// The text AsString gives a double: its shortest round-trip digits, written out in plain
// decimal notation from 0.00001 up to (not including) 10^15, as a number shown to the player
// reads ("100000", not the shorter "1e+05"); beyond that range the exponent form is kept.
void AppendDouble(std::string& out, double value)
{
    char buffer[32];
    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e15);
    auto result = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                        : std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendInteger(std::string& out, int64_t value)
{
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

bool IntegerEqualsDouble(int64_t integer, double real)
{
    if (!(real >= -9223372036854775808.0 && real < 9223372036854775808.0) || std::trunc(real) != real) {
        return false;
    }
    return static_cast<int64_t>(real) == integer;
}

// A new empty container (or a copy of a scalar) of the same kind as `source`.
Json ShallowCopy(const JsonNode& source)
{
    switch (source.value.index()) {
    case 0: return Json::Null();
    case 1: return MakeJson<bool>(std::get<bool>(source.value));
    case 2: return MakeJson<int64_t>(std::get<int64_t>(source.value));
    case 3: return MakeJson<double>(std::get<double>(source.value));
    case 4: return MakeJson<std::string>(std::get<std::string>(source.value));
    case 5: {
        Json copy = Json::Array();
        std::get<JsonArray>(copy.Node()->value).reserve(std::get<JsonArray>(source.value).size());
        return copy;
    }
    default: {
        Json copy = Json::Object();
        std::get<JsonObject>(copy.Node()->value).members.reserve(std::get<JsonObject>(source.value).members.size());
        return copy;
    }
    }
}

// Characters that must be escaped inside a JSON string.
constexpr auto kEscapeTable = [] {
    std::array<bool, 256> table {};
    for (int c = 0; c < 0x20; ++c) {
        table[c] = true;
    }
    table['"'] = true;
    table['\\'] = true;
    return table;
}();

// Skips the leading run of bytes that need no escape, eight at a time: a byte below 0x20, a
// quote or a backslash stops it. Returns the first byte that may need one (or `end`).
const char* SkipPlainText(const char* p, const char* end)
{
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    while (end - p >= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        const uint64_t quote = word ^ (kOnes * '"');
        const uint64_t backslash = word ^ (kOnes * '\\');
        // The usual "has a byte below n" test, on the text for n = 0x20 and on the text xor'ed
        // with a quote or a backslash for n = 1 (a byte equal to it became zero).
        const uint64_t special = (((word - kOnes * 0x20) & ~word) | ((quote - kOnes) & ~quote)
                                     | ((backslash - kOnes) & ~backslash))
            & kHighs;
        if (special != 0) {
            break;
        }
        p += 8;
    }
    return p;
}

// Writes the decimal digits of `value` and returns the end.
char* WriteDigits(char* out, uint64_t value) { return std::to_chars(out, out + 20, value).ptr; }

// std::to_chars gives the shortest round-trip text of a double, but its general path is slow.
// Most of our doubles are plain values such as 12.5 whose text can be found exactly with a few
// multiplications; this writes those (the same text to_chars would give) and returns nullptr
// for everything else, which then goes through to_chars.
char* WriteShortDouble(char* out, double value)
{
    static constexpr double kPowers[] = { 1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8 };
    // Below 2^50 a scaled value is off its nearest integer by far less than one half, so the
    // rounding below finds the one candidate there is.
    constexpr double kExactLimit = 1125899906842624.0; // 2^50
    const double magnitude = std::fabs(value);
    // From 1 up, the fixed notation of a fraction is always shorter than the exponent one.
    if (!(magnitude >= 1.0 && magnitude < 1e15)) {
        return nullptr;
    }
    if (std::signbit(value)) {
        *out++ = '-';
    }
    if (magnitude == std::trunc(magnitude)) {
        // A whole number: to_chars writes it in exponent form only when that is shorter,
        // as for 100000 -> "1e+05".
        const auto whole = static_cast<uint64_t>(magnitude);
        char* end = WriteDigits(out, whole);
        const auto digits = static_cast<size_t>(end - out);
        size_t zeros = 0;
        while (zeros < digits && end[-1 - static_cast<ptrdiff_t>(zeros)] == '0') {
            ++zeros;
        }
        const size_t significant = digits - zeros;
        const size_t exponentForm = significant + (significant > 1 ? 1 : 0) + 4; // d.ddde+XX
        return exponentForm < digits ? nullptr : end;
    }
    for (size_t decimals = 1; decimals < std::size(kPowers); ++decimals) {
        const double scaled = magnitude * kPowers[decimals];
        if (scaled >= kExactLimit) {
            return nullptr;
        }
        const auto candidate = static_cast<uint64_t>(scaled + 0.5);
        // Division by an exact power of ten is correctly rounded, so equality means the text
        // reads back as this very double; the smallest such count of decimals is the shortest.
        if (static_cast<double>(candidate) / kPowers[decimals] != magnitude) {
            continue;
        }
        const auto unit = static_cast<uint64_t>(kPowers[decimals]);
        out = WriteDigits(out, candidate / unit);
        *out++ = '.';
        uint64_t fraction = candidate % unit;
        for (size_t i = decimals; i > 0; --i) {
            out[i - 1] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        return out + decimals;
    }
    return nullptr;
}

// Appends to one buffer through a raw cursor. Each write makes sure of its room once, so the
// hot path is a store or a memcpy rather than a std::string append with its own checks.
class TextWriter {
public:
    TextWriter() { Grow(4096); }

    void Ensure(size_t count)
    {
        if (static_cast<size_t>(mEnd - mCursor) < count) {
            Grow(count);
        }
    }
    // The caller has made sure of the room.
    void Put(char c) { *mCursor++ = c; }
    void Put(const char* text, size_t count)
    {
        std::memcpy(mCursor, text, count);
        mCursor += count;
    }
    void Write(char c)
    {
        Ensure(1);
        Put(c);
    }
    template <size_t N>
    void Write(const char (&text)[N])
    {
        Ensure(N - 1);
        Put(text, N - 1);
    }

    void WriteInteger(int64_t value)
    {
        Ensure(24);
        mCursor = std::to_chars(mCursor, mEnd, value).ptr;
    }
    void WriteDouble(double value)
    {
        Ensure(32);
        // "-0" would read back as the integer 0 and be written "0" the next time; the two
        // zeros are equal in the tree, so both are written alike.
        if (value == 0) {
            Put('0');
            return;
        }
        if (char* end = WriteShortDouble(mCursor, value)) {
            mCursor = end;
        } else {
            mCursor = std::to_chars(mCursor, mEnd, value).ptr;
        }
    }

    void WriteQuoted(std::string_view text)
    {
        static constexpr char kHex[] = "0123456789abcdef";
        Ensure(text.size() + 2);
        Put('"');
        const char* run = text.data();
        const char* end = run + text.size();
        const char* p = SkipPlainText(run, end);
        for (; p != end; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            if (!kEscapeTable[c]) {
                continue;
            }
            Put(run, static_cast<size_t>(p - run));
            run = p + 1;
            // Room for this escape and for the rest of the text with its closing quote.
            Ensure(6 + static_cast<size_t>(end - p));
            switch (c) {
            case '"': Put("\\\"", 2); break;
            case '\\': Put("\\\\", 2); break;
            case '\b': Put("\\b", 2); break;
            case '\f': Put("\\f", 2); break;
            case '\n': Put("\\n", 2); break;
            case '\r': Put("\\r", 2); break;
            case '\t': Put("\\t", 2); break;
            default: {
                const char escape[6] = { '\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15] };
                Put(escape, sizeof escape);
            }
            }
        }
        Put(run, static_cast<size_t>(end - run));
        Put('"');
    }

    void WriteScalar(const JsonNode* node)
    {
        if (!node) {
            Write("null");
            return;
        }
        switch (node->value.index()) {
        case 1:
            if (std::get<bool>(node->value)) {
                Write("true");
            } else {
                Write("false");
            }
            break;
        case 2: WriteInteger(std::get<int64_t>(node->value)); break;
        case 3: {
            const double value = std::get<double>(node->value);
            if (std::isfinite(value)) {
                WriteDouble(value);
            } else {
                Write("null");
            }
            break;
        }
        case 4: WriteQuoted(std::get<std::string>(node->value)); break;
        default: Write("null"); break;
        }
    }

    std::string Finish()
    {
        mBuffer.resize(static_cast<size_t>(mCursor - mBuffer.data()));
        return std::move(mBuffer);
    }

private:
    [[gnu::noinline]] void Grow(size_t count)
    {
        const size_t used = static_cast<size_t>(mCursor - mBuffer.data());
        mBuffer.resize(std::max(mBuffer.size() * 2, used + count));
        mCursor = mBuffer.data() + used;
        mEnd = mBuffer.data() + mBuffer.size();
    }

    std::string mBuffer;
    char* mCursor = mBuffer.data();
    char* mEnd = mCursor;
};

// Builds our nodes straight from the parser's events. Finished children wait on two shared
// stacks (one of members, one of items) until their container closes, so that each container
// gets its storage in one allocation of the exact size.
class TreeBuilder {
public:
    using Base = nlohmann::json;

    bool null() { return Put(Json::Null()); }
    bool boolean(bool value) { return Put(MakeJson<bool>(value)); }
    bool number_integer(Base::number_integer_t value) { return Put(MakeJson<int64_t>(value)); }
    bool number_unsigned(Base::number_unsigned_t value)
    {
        if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return Put(MakeJson<int64_t>(static_cast<int64_t>(value)));
        }
        return Put(MakeJson<double>(static_cast<double>(value)));
    }
    bool number_float(Base::number_float_t value, const Base::string_t&) { return Put(MakeJson<double>(value)); }
    // Copying (not moving) leaves the lexer its buffer, so the next token does not regrow it.
    bool string(Base::string_t& value) { return Put(MakeJson<std::string>(value)); }
    bool binary(Base::binary_t&) { return false; }

    bool start_object(std::size_t) { return Open(true); }
    bool key(Base::string_t& key)
    {
        mMembers.emplace_back(key, Json());
        return true;
    }
    bool end_object()
    {
        const size_t start = mFrames.back().start;
        mFrames.pop_back();
        Json node = Json::Object();
        auto& object = std::get<JsonObject>(node.Node()->value);
        object.members.reserve(mMembers.size() - start);
        for (size_t i = start; i < mMembers.size(); ++i) {
            PutMember(object, std::move(mMembers[i].first), std::move(mMembers[i].second));
        }
        mMembers.erase(mMembers.begin() + static_cast<ptrdiff_t>(start), mMembers.end());
        return Put(std::move(node));
    }

    bool start_array(std::size_t) { return Open(false); }
    bool end_array()
    {
        const size_t start = mFrames.back().start;
        mFrames.pop_back();
        const auto first = mItems.begin() + static_cast<ptrdiff_t>(start);
        Json node = MakeJson<JsonArray>(std::make_move_iterator(first), std::make_move_iterator(mItems.end()));
        mItems.erase(first, mItems.end());
        return Put(std::move(node));
    }

    bool parse_error(std::size_t position, const std::string&, const Base::exception& error)
    {
        mErrorPosition = position;
        mErrorText = error.what();
        return false;
    }

    Json TakeRoot() { return std::move(mRoot); }
    bool TooDeep() const { return mTooDeep; }
    size_t ErrorPosition() const { return mErrorPosition; }
    const std::string& ErrorText() const { return mErrorText; }

private:
    struct Frame {
        bool isObject;
        size_t start; // first index in mMembers or mItems that belongs to this container
    };

    bool Open(bool isObject)
    {
        if (mFrames.size() >= kMaxParseDepth) {
            mTooDeep = true;
            return false;
        }
        mFrames.push_back({ isObject, isObject ? mMembers.size() : mItems.size() });
        return true;
    }

    bool Put(Json&& value)
    {
        if (mFrames.empty()) {
            mRoot = std::move(value);
        } else if (mFrames.back().isObject) {
            mMembers.back().second = std::move(value);
        } else {
            mItems.push_back(std::move(value));
        }
        return true;
    }

    std::vector<Frame> mFrames;
    std::vector<JsonMember> mMembers;
    std::vector<Json> mItems;
    Json mRoot;
    bool mTooDeep = false;
    size_t mErrorPosition = 0;
    std::string mErrorText;
};

// The 1-based byte where nesting first goes past the limit (the parser stopped there).
size_t TooDeepPosition(std::string_view text)
{
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxParseDepth) {
                return i + 1;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// The parser's own message without its "[json.exception...] parse error at ...:" prefix and
// without the "last read" echo, which would copy part of the text (perhaps a token) into the log.
std::string DescribeParserError(const std::string& what)
{
    std::string description = what;
    const size_t column = description.find(", column ");
    if (column != std::string::npos) {
        const size_t colon = description.find(": ", column);
        if (colon != std::string::npos) {
            description.erase(0, colon + 2);
        }
    }
    const size_t echo = description.find("; last read: '");
    if (echo != std::string::npos) {
        const size_t expected = description.rfind("'; expected ");
        if (expected != std::string::npos && expected > echo) {
            description.erase(echo, expected + 1 - echo);
        } else {
            description.erase(echo);
        }
    }
    return description;
}

std::string ErrorAt(std::string_view text, size_t position, std::string_view description)
{
    // position is 1-based (nlohmann's convention); line and column are counted the same way.
    const size_t consumed = std::min(position == 0 ? 0 : position - 1, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < consumed; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    std::string message = "at byte " + std::to_string(position) + " (line " + std::to_string(line) + ", column "
        + std::to_string(consumed - lineStart + 1) + "): ";
    message += description;
    return message;
}

} // namespace

Json::Json(bool value)
    : Json(MakeJson<bool>(value))
{
}

Json::Json(int value)
    : Json(MakeJson<int64_t>(value))
{
}

Json::Json(int64_t value)
    : Json(MakeJson<int64_t>(value))
{
}

Json::Json(double value)
    : Json(MakeJson<double>(value))
{
}

Json::Json(const char* value)
    : Json(MakeJson<std::string>(value ? value : ""))
{
}

Json::Json(std::string value)
    : Json(MakeJson<std::string>(std::move(value)))
{
}

Json::Json(std::string_view value)
    : Json(MakeJson<std::string>(value))
{
}

Json Json::Null() { return MakeJson<std::monostate>(); }
Json Json::Object() { return MakeJson<JsonObject>(); }
Json Json::Array() { return MakeJson<JsonArray>(); }

Json::ParseResult Json::Parse(std::string_view text)
{
    TreeBuilder builder;
    std::string error;
    // No JSON text holds a raw NUL byte, in a string or out; the parser would take one for the
    // end of the text and accept whatever came before it.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error = ErrorAt(text, nul + 1, "a NUL byte, which a JSON text never holds");
        Log::Warning("[Json] malformed text of " + std::to_string(text.size()) + " bytes, " + error);
        return { Json(), std::move(error) };
    }
    try {
        const char* begin = text.data();
        if (nlohmann::json::sax_parse(begin, begin + text.size(), &builder)) {
            return { builder.TakeRoot(), {} };
        }
        if (builder.TooDeep()) {
            error = ErrorAt(text, TooDeepPosition(text),
                "nesting deeper than " + std::to_string(kMaxParseDepth) + " levels");
        } else {
            error = ErrorAt(text, builder.ErrorPosition(), DescribeParserError(builder.ErrorText()));
        }
    } catch (const std::exception& exception) {
        error = std::string("parser failure: ") + exception.what();
    }
    Log::Warning("[Json] malformed text of " + std::to_string(text.size()) + " bytes, " + error);
    return { Json(), std::move(error) };
}

JsonType Json::Type() const
{
    if (!mNode) {
        return JsonType::Null;
    }
    switch (mNode->value.index()) {
    case 1: return JsonType::Bool;
    case 2:
    case 3: return JsonType::Number;
    case 4: return JsonType::String;
    case 5: return JsonType::Array;
    case 6: return JsonType::Object;
    default: return JsonType::Null;
    }
}

int Json::AsInt() const
{
    const int64_t value = AsLong();
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

int64_t Json::AsLong() const
{
    if (!mNode) {
        return 0;
    }
    switch (mNode->value.index()) {
    case 1: return std::get<bool>(mNode->value) ? 1 : 0;
    case 2: return std::get<int64_t>(mNode->value);
    case 3: return DoubleToLong(std::get<double>(mNode->value));
    case 4: {
        const auto number = ReadTextNumber(std::get<std::string>(mNode->value));
        if (!number) {
            return 0;
        }
        return number->isInteger ? number->integer : DoubleToLong(number->real);
    }
    default: return 0;
    }
}

double Json::AsDouble() const
{
    if (!mNode) {
        return 0;
    }
    switch (mNode->value.index()) {
    case 1: return std::get<bool>(mNode->value) ? 1.0 : 0.0;
    case 2: return static_cast<double>(std::get<int64_t>(mNode->value));
    case 3: return std::get<double>(mNode->value);
    case 4: {
        const auto number = ReadTextNumber(std::get<std::string>(mNode->value));
        if (!number) {
            return 0;
        }
        return number->isInteger ? static_cast<double>(number->integer) : number->real;
    }
    default: return 0;
    }
}

float Json::AsFloat() const
{
    const double value = AsDouble();
    // A finite double beyond float's range has no float value; clamp it like the integer readers.
    if (value > FLT_MAX && std::isfinite(value)) {
        return FLT_MAX;
    }
    if (value < -FLT_MAX && std::isfinite(value)) {
        return -FLT_MAX;
    }
    return static_cast<float>(value);
}

bool Json::AsBool() const
{
    if (!mNode) {
        return false;
    }
    switch (mNode->value.index()) {
    case 1: return std::get<bool>(mNode->value);
    case 2: return std::get<int64_t>(mNode->value) != 0;
    case 3: return std::get<double>(mNode->value) != 0;
    case 4: {
        const auto& text = std::get<std::string>(mNode->value);
        return text == "true" || text == "1";
    }
    default: return false;
    }
}

std::string Json::AsString() const
{
    if (!mNode) {
        return {};
    }
    std::string text;
    switch (mNode->value.index()) {
    case 1: text = std::get<bool>(mNode->value) ? "true" : "false"; break;
    case 2: AppendInteger(text, std::get<int64_t>(mNode->value)); break;
    case 3: AppendDouble(text, std::get<double>(mNode->value)); break;
    case 4: text = std::get<std::string>(mNode->value); break;
    default: break;
    }
    return text;
}

std::optional<int64_t> Json::GetInteger() const
{
    if (!mNode) {
        return std::nullopt;
    }
    switch (mNode->value.index()) {
    case 2: return std::get<int64_t>(mNode->value);
    case 3: {
        const double value = std::get<double>(mNode->value);
        if (value >= -9223372036854775808.0 && value < 9223372036854775808.0 && std::trunc(value) == value) {
            return static_cast<int64_t>(value);
        }
        return std::nullopt;
    }
    case 4: {
        const auto number = ReadTextNumber(std::get<std::string>(mNode->value));
        if (number && number->isInteger) {
            return number->integer;
        }
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

std::optional<std::string> Json::GetString() const
{
    if (const auto* text = Get<std::string>(mNode)) {
        return *text;
    }
    return std::nullopt;
}

Json Json::operator[](std::string_view key) const
{
    auto* object = Get<JsonObject>(mNode);
    if (!object) {
        return {};
    }
    const size_t position = FindMember(*object, key);
    return position == kNotFound ? Json() : object->members[position].second;
}

bool Json::Has(std::string_view key) const
{
    auto* object = Get<JsonObject>(mNode);
    return object && FindMember(*object, key) != kNotFound;
}

Json& Json::Set(std::string_view key, Json value)
{
    auto* object = Get<JsonObject>(mNode);
    if (!object) {
        return *this;
    }
    // FIXME: only a direct self-insertion is refused. A loop through another container is not
    // detected: its nodes are never freed, and Dump / Clone stop at kMaxWalkDepth.
    if (value.SameNode(*this)) {
        Log::Warning("[Json] an object cannot hold itself; member ignored");
        return *this;
    }
    // An empty handle is stored as a real null so that the member exists and dumps as null.
    PutMember(*object, std::string(key), value.mNode ? std::move(value) : Json::Null());
    return *this;
}

bool Json::Remove(std::string_view key)
{
    auto* object = Get<JsonObject>(mNode);
    if (!object) {
        return false;
    }
    const size_t position = FindMember(*object, key);
    if (position == kNotFound) {
        return false;
    }
    object->members.erase(object->members.begin() + static_cast<ptrdiff_t>(position));
    object->index.reset();
    return true;
}

std::vector<std::string> Json::Keys() const
{
    std::vector<std::string> keys;
    if (const auto* object = Get<JsonObject>(mNode)) {
        keys.reserve(object->members.size());
        for (const auto& member : object->members) {
            keys.push_back(member.first);
        }
    }
    return keys;
}

std::vector<std::pair<std::string, Json>> Json::Members() const
{
    if (const auto* object = Get<JsonObject>(mNode)) {
        return object->members;
    }
    return {};
}

Json Json::operator[](size_t index) const
{
    const auto* array = Get<JsonArray>(mNode);
    if (!array || index >= array->size()) {
        return {};
    }
    return (*array)[index];
}

Json Json::operator[](int index) const
{
    if (index < 0) {
        return {};
    }
    return (*this)[static_cast<size_t>(index)];
}

Json& Json::Add(Json value)
{
    auto* array = Get<JsonArray>(mNode);
    if (!array) {
        return *this;
    }
    if (value.SameNode(*this)) {
        Log::Warning("[Json] an array cannot hold itself; item ignored");
        return *this;
    }
    array->push_back(value.mNode ? std::move(value) : Json::Null());
    return *this;
}

Json& Json::SetAt(size_t index, Json value)
{
    auto* array = Get<JsonArray>(mNode);
    if (!array || index >= array->size()) {
        return *this;
    }
    if (value.SameNode(*this)) {
        Log::Warning("[Json] an array cannot hold itself; item ignored");
        return *this;
    }
    (*array)[index] = value.mNode ? std::move(value) : Json::Null();
    return *this;
}

bool Json::RemoveAt(size_t index)
{
    auto* array = Get<JsonArray>(mNode);
    if (!array || index >= array->size()) {
        return false;
    }
    array->erase(array->begin() + static_cast<ptrdiff_t>(index));
    return true;
}

void Json::Clear()
{
    if (auto* array = Get<JsonArray>(mNode)) {
        array->clear();
    } else if (auto* object = Get<JsonObject>(mNode)) {
        object->members.clear();
        object->index.reset();
    }
}

std::vector<Json> Json::Items() const
{
    if (const auto* array = Get<JsonArray>(mNode)) {
        return *array;
    }
    return {};
}

size_t Json::Size() const
{
    if (const auto* array = Get<JsonArray>(mNode)) {
        return array->size();
    }
    if (const auto* object = Get<JsonObject>(mNode)) {
        return object->members.size();
    }
    return 0;
}

Json Json::Clone() const
{
    if (!mNode) {
        return {};
    }
    Json root = ShallowCopy(*mNode);
    if (!IsContainer(*mNode)) {
        return root;
    }
    // Each frame copies the children of one container; a child container gets a frame of its own.
    struct Frame {
        const JsonNode* source;
        JsonNode* target;
        size_t next;
    };
    std::vector<Frame> frames { { mNode.get(), root.Node().get(), 0 } };
    bool truncated = false;
    while (!frames.empty()) {
        Frame& frame = frames.back();
        const auto* sourceArray = std::get_if<JsonArray>(&frame.source->value);
        const auto* sourceObject = std::get_if<JsonObject>(&frame.source->value);
        const size_t count = sourceArray ? sourceArray->size() : sourceObject->members.size();
        if (frame.next == count) {
            frames.pop_back();
            continue;
        }
        const size_t i = frame.next++;
        const Json& child = sourceArray ? (*sourceArray)[i] : sourceObject->members[i].second;
        Json copy;
        if (child.Node()) {
            if (IsContainer(*child.Node()) && frames.size() >= kMaxWalkDepth) {
                truncated = true;
                copy = Json::Null();
            } else {
                copy = ShallowCopy(*child.Node());
            }
        }
        JsonNode* copyNode = copy.Node().get();
        JsonNode* target = frame.target;
        if (sourceArray) {
            std::get<JsonArray>(target->value).push_back(std::move(copy));
        } else {
            std::get<JsonObject>(target->value).members.emplace_back(sourceObject->members[i].first, std::move(copy));
        }
        if (copyNode && IsContainer(*copyNode)) {
            frames.push_back({ child.Node().get(), copyNode, 0 }); // `frame` is not used after this
        }
    }
    if (truncated) {
        Log::Warning("[Json] clone cut a tree nested deeper than " + std::to_string(kMaxWalkDepth) + " levels");
    }
    return root;
}

std::string Json::Dump() const
{
    TextWriter out;
    const JsonNode* root = mNode.get();
    if (!root || !IsContainer(*root)) {
        out.WriteScalar(root);
        return out.Finish();
    }
    struct Frame {
        const JsonArray* array;
        const std::vector<JsonMember>* members;
        size_t next;
    };
    std::vector<Frame> frames;
    bool truncated = false;
    auto open = [&frames, &out](const JsonNode& node) {
        if (const auto* array = std::get_if<JsonArray>(&node.value)) {
            out.Write('[');
            frames.push_back({ array, nullptr, 0 });
        } else {
            out.Write('{');
            frames.push_back({ nullptr, &std::get<JsonObject>(node.value).members, 0 });
        }
    };
    open(*root);
    while (!frames.empty()) {
        Frame& frame = frames.back();
        const size_t count = frame.array ? frame.array->size() : frame.members->size();
        if (frame.next == count) {
            out.Write(frame.array ? ']' : '}');
            frames.pop_back();
            continue;
        }
        if (frame.next > 0) {
            out.Write(',');
        }
        const size_t i = frame.next++;
        const JsonNode* child;
        if (frame.array) {
            child = (*frame.array)[i].Node().get();
        } else {
            const auto& member = (*frame.members)[i];
            out.WriteQuoted(member.first);
            out.Write(':');
            child = member.second.Node().get();
        }
        if (child && IsContainer(*child)) {
            if (frames.size() >= kMaxWalkDepth) {
                truncated = true;
                out.Write("null");
            } else {
                open(*child); // `frame` is not used after this
            }
        } else {
            out.WriteScalar(child);
        }
    }
    if (truncated) {
        Log::Warning("[Json] dump cut a tree nested deeper than " + std::to_string(kMaxWalkDepth) + " levels");
    }
    return out.Finish();
}

bool Json::operator==(const Json& other) const
{
    struct Pair {
        JsonNode* left;
        JsonNode* right; // not const: a member lookup may build the object's index
        size_t depth;
    };
    std::vector<Pair> pending { { mNode.get(), other.mNode.get(), 0 } };
    while (!pending.empty()) {
        const Pair pair = pending.back();
        pending.pop_back();
        if (pair.left == pair.right) {
            continue;
        }
        const size_t leftKind = pair.left ? pair.left->value.index() : 0;
        const size_t rightKind = pair.right ? pair.right->value.index() : 0;
        if (leftKind == 0 && rightKind == 0) {
            continue; // an empty handle reads as null, like a null node
        }
        if (leftKind == 2 && rightKind == 3) {
            if (!IntegerEqualsDouble(std::get<int64_t>(pair.left->value), std::get<double>(pair.right->value))) {
                return false;
            }
            continue;
        }
        if (leftKind == 3 && rightKind == 2) {
            if (!IntegerEqualsDouble(std::get<int64_t>(pair.right->value), std::get<double>(pair.left->value))) {
                return false;
            }
            continue;
        }
        if (leftKind != rightKind) {
            return false;
        }
        const auto& left = pair.left->value;
        const auto& right = pair.right->value;
        switch (leftKind) {
        case 1:
            if (std::get<bool>(left) != std::get<bool>(right)) {
                return false;
            }
            break;
        case 2:
            if (std::get<int64_t>(left) != std::get<int64_t>(right)) {
                return false;
            }
            break;
        case 3:
            if (std::get<double>(left) != std::get<double>(right)) {
                return false;
            }
            break;
        case 4:
            if (std::get<std::string>(left) != std::get<std::string>(right)) {
                return false;
            }
            break;
        case 5: {
            const auto& leftItems = std::get<JsonArray>(left);
            const auto& rightItems = std::get<JsonArray>(right);
            if (leftItems.size() != rightItems.size()) {
                return false;
            }
            if (!leftItems.empty() && pair.depth >= kMaxWalkDepth) {
                return false;
            }
            for (size_t i = 0; i < leftItems.size(); ++i) {
                pending.push_back({ leftItems[i].Node().get(), rightItems[i].Node().get(), pair.depth + 1 });
            }
            break;
        }
        default: {
            // Members match by key, whatever their order.
            const auto& leftObject = std::get<JsonObject>(left);
            auto& rightObject = std::get<JsonObject>(pair.right->value);
            if (leftObject.members.size() != rightObject.members.size()) {
                return false;
            }
            if (!leftObject.members.empty() && pair.depth >= kMaxWalkDepth) {
                return false;
            }
            for (const auto& member : leftObject.members) {
                const size_t position = FindMember(rightObject, member.first);
                if (position == kNotFound) {
                    return false;
                }
                pending.push_back(
                    { member.second.Node().get(), rightObject.members[position].second.Node().get(), pair.depth + 1 });
            }
            break;
        }
        }
    }
    return true;
}

} // namespace velmora::platform
