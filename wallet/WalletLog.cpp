/*
 * Writes wallet answers to the log with signatures, keys and tokens masked. Write passes the text
 * to Describe, which parses it and hands the value to Masked; that clones it and lets MaskInPlace
 * change the clone, so the caller's document stays as it was. An answer that does not parse is
 * logged by its length alone.
 */
#include "wallet/WalletLog.h"

#include "wallet/EmbeddedJson.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

namespace velmora {

using platform::Json;

namespace {

// std::tolower is undefined for negative values, hence the unsigned char parameter.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool LooksLikeContainer(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && (text[first] == '{' || text[first] == '[');
}

std::string NotJson(size_t length) { return "(not JSON, " + std::to_string(length) + " characters)"; }

// Catches a signature or private key by its own text, whatever its member is called; case matters.
bool IsSecretValue(std::string_view text) { return text.starts_with("SIG_") || text.starts_with("PVT_"); }

// Masks `node` in place (it is a fresh copy). Iterative, so a deeply nested answer cannot
// exhaust the stack.
void MaskInPlace(Json root)
{
    // Copies of a Json share one node, so a Set on a handle taken from this list changes the tree
    // under `root`.
    std::vector<Json> pending { root };
    auto maskValue = [&pending](const Json& value) -> std::optional<Json> {
        if (value.IsString()) {
            const std::string text = value.AsString();
            if (IsSecretValue(text))
                return Json(WalletLog::kMask);
            if (LooksLikeContainer(text)) {
                const EmbeddedJson inner = EmbeddedJson::Read(text);
                // Text inside text is masked by a further call of Masked and written back as text.
                if (inner.document && (inner.document->IsObject() || inner.document->IsArray()))
                    return Json(WalletLog::Masked(*inner.document).Dump());
                // It looks like a document but no reading parses: what it holds cannot be
                // told apart from a signature, so only its length is shown.
                return Json(NotJson(text.size()));
            }
            return std::nullopt;
        }
        if (value.IsObject() || value.IsArray())
            pending.push_back(value);
        return std::nullopt;
    };
    while (!pending.empty()) {
        Json node = pending.back();
        pending.pop_back();
        if (node.IsObject()) {
            for (const auto& [name, value] : node.Members()) {
                // The name decides first: a secret name hides the whole value, even an object,
                // which is then not queued.
                if (WalletLog::IsSecretName(name))
                    node.Set(name, Json(WalletLog::kMask));
                else if (auto replaced = maskValue(value))
                    node.Set(name, *replaced);
            }
        } else if (node.IsArray()) {
            const auto items = node.Items();
            for (size_t i = 0; i < items.size(); ++i)
                if (auto replaced = maskValue(items[i]))
                    node.SetAt(i, *replaced);
        }
    }
}

} // namespace

// Words match anywhere in the name, so "accessToken" is secret and so is "design". The public key
// names match only as a whole: "ownerPublicKey" is masked because it contains "key".
bool WalletLog::IsSecretName(std::string_view name)
{
    const std::string lower = Lower(name);
    if (lower == "publickey" || lower == "pubkey" || lower == "public_key")
        return false;
    static constexpr std::array<std::string_view, 5> kWords { "sign", "token", "private", "secret", "key" };
    return std::any_of(kWords.begin(), kWords.end(), [&lower](std::string_view word) { return lower.find(word) != std::string::npos; });
}

Json WalletLog::Masked(const Json& answer)
{
    // MaskInPlace replaces only values inside a container, so a lone string needs one around it.
    if (answer.IsString()) {
        // A bare text answer gets the same treatment as a member's text.
        Json holder = Json::Array();
        holder.Add(answer.Clone());
        MaskInPlace(holder);
        return holder[size_t { 0 }];
    }
    Json copy = answer.Clone();
    MaskInPlace(copy);
    return copy;
}

std::string WalletLog::Describe(std::string_view answer)
{
    auto parsed = Json::Parse(answer);
    if (!parsed.Ok())
        return NotJson(answer.size());
    return Masked(parsed.value).Dump();
}

void WalletLog::Write(std::string_view prefix, std::string_view answer, platform::LogLevel level)
{
    platform::Log::Write(level, std::string(prefix) + Describe(answer));
}

} // namespace velmora
