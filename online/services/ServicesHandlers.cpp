/*
 * Answers the game-service requests: sign-in, player names, key values, files, economy,
 * leaderboards, analytics and purchases. Handle is the way in: it checks the body size, passes the
 * request to Route and turns whatever is thrown into a JSON error reply. Route splits the path and
 * tries the routes in order; the ones below its Authenticate call need a sign-in token, which also
 * spends from the player's request allowance. Input is checked here, mostly by helpers that throw
 * through Fail, and the data itself is kept by the store behind store_. The token and rate tables
 * live in memory under rateMutex_.
 */
#include "online/services/ServicesHandlers.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/core/Json.h"

namespace services {

// Gives the text that Handle writes as "kind" in an error body, and KindFromName searches by the
// same text, so changing a string changes both directions. The switch has no default, which lets a
// compiler warn when a new kind is not handled.
std::string_view KindName(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::None: return "none";
        case ErrorKind::Validation: return "validation";
        case ErrorKind::RateLimit: return "rate_limit";
        case ErrorKind::Authentication: return "authentication";
        case ErrorKind::NotFound: return "not_found";
        case ErrorKind::Other: break;
    }
    return "other";
}

// Tries the named kinds one by one, so a new kind must be added to this list too. Text that
// matches none of them, "none" included, gives Other.
ErrorKind KindFromName(std::string_view name) {
    for (ErrorKind k : {ErrorKind::Validation, ErrorKind::RateLimit, ErrorKind::Authentication, ErrorKind::NotFound})
        if (KindName(k) == name) return k;
    return ErrorKind::Other;
}

// Picks the HTTP status for an error reply. Other, and a value outside the enum, fall out of the
// switch to 500.
int StatusOf(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::None: return 200;
        case ErrorKind::Validation: return 400;
        case ErrorKind::RateLimit: return 429;
        case ErrorKind::Authentication: return 401;
        case ErrorKind::NotFound: return 404;
        case ErrorKind::Other: break;
    }
    return 500;
}

// Tests explicit ASCII ranges, which no locale can widen. Since ',' and '/' are refused, a name
// can stand in the comma-separated "names" query and as one path segment.
bool IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

namespace {

// Writes two lower-case digits per byte, high half first: 0xa5 becomes "a5" and 0x0f becomes "0f".
// The bytes must be unsigned, or the shift could give a negative index into digits.
std::string Hex(const unsigned char* bytes, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// Fills the whole buffer or throws. getrandom may return fewer bytes than asked for, so the loop
// goes on from where it stopped, and a call broken off by a signal is tried again.
void RandomBytes(unsigned char* out, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = getrandom(out + got, n - got, 0);
        if (r < 0) {
            if (errno == EINTR) continue;
            throw ServicesError(ErrorKind::Other, "no random source");
        }
        got += (std::size_t)r;
    }
}

// The noreturn mark lets callers end on Fail without a return value, as the currency lookup and
// the end of Route do.
[[noreturn]] void Fail(ErrorKind kind, const std::string& message) { throw ServicesError(kind, message); }

// An empty body counts as {}, so a route with a required field reports that field as missing
// instead of a JSON error. Whatever is returned is an object, so callers may use find on it at
// once.
engine::Json Body(const Request& r) {
    if (r.body.empty()) return engine::Json::object();
    std::string why;
    auto j = engine::ParseJson(r.body, &why);
    if (!j) Fail(ErrorKind::Validation, "the body is not readable JSON: " + why);
    if (!j->is_object()) Fail(ErrorKind::Validation, "the body is not a JSON object");
    return std::move(*j);
}

Response Ok(const engine::Json& j) { return {200, j.dump(), "application/json"}; }

// Returns the reference it was given, not a copy. A caller passing a temporary must copy the
// result within the same statement; a reference may be kept for parts[i], which lives until Route
// ends.
const std::string& CheckedName(const std::string& name, const char* what) {
    if (!IsValidName(name))
        Fail(ErrorKind::Validation, std::string(what) + " must be 1 to 64 ASCII letters, digits, '_', '-' or '.'");
    return name;
}

// Starts at 1 to skip the leading '/'. Empty segments are kept: "/v1/keys/" gives "v1", "keys" and
// "", three parts, so it does not match the two-part keys route. An empty path gives no parts.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> out;
    std::size_t from = 1;
    while (from <= path.size()) {
        const std::size_t at = path.find('/', from);
        out.push_back(path.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return out;
}

// Needs an integer in the JSON itself: 5 passes, while 5.5, "5" and a missing field are refused as
// validation errors.
std::int64_t WholeNumber(const engine::Json& j, const char* field) {
    auto it = j.find(field);
    if (it == j.end() || !it->is_number_integer())
        Fail(ErrorKind::Validation, std::string("\"") + field + "\" must be a whole number");
    return it->get<std::int64_t>();
}

// A missing or null field becomes "{}", so the store is handed the text of an object in every case
// that does not throw. The size is measured on the compact dump, so spaces in the request do not
// count.
std::string InstanceData(const engine::Json& j) {
    auto it = j.find("instanceData");
    if (it == j.end() || it->is_null()) return "{}";
    if (!it->is_object()) Fail(ErrorKind::Validation, "\"instanceData\" must be a JSON object");
    std::string text = it->dump();
    if (text.size() > kMaxValueBytes) Fail(ErrorKind::Validation, "the instance data is larger than 1 MiB");
    return text;
}

// Turns stored text back into JSON for a reply. Text that does not parse is sent as a JSON string,
// so one odd value does not fail the whole answer.
engine::Json ParsedOrText(const std::string& text) {
    auto j = engine::ParseJson(text);
    return j ? std::move(*j) : engine::Json(text);
}

// The length is counted in bytes, so a name with non-ASCII letters reaches the limit with fewer
// characters. The cast matters where char is signed: a byte such as 0xc3 would be negative,
// compare below 0x20 and be refused as a control character.
bool ValidUtf8Name(const std::string& name) {
    if (name.empty() || name.size() > kMaxPlayerNameBytes) return false;
    return std::none_of(name.begin(), name.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
}

}  // namespace

// Sixteen random bytes make a token of 32 hex digits.
std::string NewToken() {
    unsigned char bytes[16];
    RandomBytes(bytes, sizeof bytes);
    return Hex(bytes, sizeof bytes);
}

std::string NewGuidHex() { return NewToken(); }

// Gives SHA-256 as 64 hex digits. Creating, looking up, extending and revoking a token all pass
// this hash to the store, so the form must stay the same or tokens already kept would no longer be
// found.
std::string HashToken(const std::string& token) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!EVP_Digest(token.data(), token.size(), digest, &n, EVP_sha256(), nullptr))
        throw ServicesError(ErrorKind::Other, "hash failed");
    return Hex(digest, n);
}

ServicesHandlers::ServicesHandlers(std::shared_ptr<IServicesStore> store, HandlerOptions options)
    : store_(std::move(store)), options_(options) {
    // Seconds since the epoch with their fraction. CheckRate needs the fraction for its refill,
    // while token and record times are cut to whole seconds.
    clock = [] {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
}

Response ServicesHandlers::Handle(const Request& request) {
    try {
        // Checked before routing, so an oversized body is refused before it is parsed or its token
        // looked up.
        if (request.body.size() > kMaxBodyBytes) Fail(ErrorKind::Validation, "the request is larger than 4 MiB");
        return Route(request);
    } catch (const ServicesError& e) {
        engine::Json j{{"error", {{"kind", std::string(KindName(e.kind))}, {"message", e.what()}}}};
        return {StatusOf(e.kind), j.dump(), "application/json"};
    } catch (const std::exception& e) {
        // Other exceptions, such as one from the store or the JSON library, become a 500 in the
        // same error shape, so the caller reads one format for all failures.
        engine::Json j{{"error", {{"kind", "other"}, {"message", std::string("the services failed: ") + e.what()}}}};
        return {500, j.dump(), "application/json"};
    }
}

// Turns the request's token into a player or throws an Authentication error. The rate is checked
// last because the allowance belongs to the player, who is unknown until the token is found.
PlayerId ServicesHandlers::Authenticate(const Request& request) {
    if (request.token.empty()) Fail(ErrorKind::Authentication, "no sign-in token");
    const std::string hash = HashToken(request.token);
    const auto now = (std::int64_t)clock();
    auto player = store_->PlayerOfToken(hash, now);
    if (!player) Fail(ErrorKind::Authentication, "the sign-in token is not valid or has expired");
    // Extended at most once a minute: a busy player costs no write per request.
    bool extend = false;
    {
        // Held for the table lookup alone: the block ends before the store call, and before
        // CheckRate, which locks the same mutex.
        std::lock_guard lock(rateMutex_);
        auto [it, fresh] = extended_.try_emplace(hash, now);
        // The first use of a token in this process extends it too. With a write at second 1000, a
        // request at 1059 writes nothing and one at 1060 moves the expiry to 1060 plus the
        // lifetime.
        if (fresh || now - it->second >= 60) {
            it->second = now;
            extend = true;
        }
    }
    if (extend) store_->ExtendToken(hash, now + options_.tokenLifetimeSeconds);
    CheckRate(*player);
    return *player;
}

// A token bucket per player, shared by all of the player's sign-in tokens. It starts full at
// burst, refills with time up to burst, and each accepted request takes one. At 60 requests a
// minute, an empty bucket gains one token a second.
void ServicesHandlers::CheckRate(PlayerId player) {
    std::lock_guard lock(rateMutex_);
    const double now = clock();
    auto [it, fresh] = buckets_.try_emplace(player, Bucket{options_.burst, now});
    Bucket& b = it->second;
    if (!fresh) b.tokens = std::min(options_.burst, b.tokens + (now - b.at) * options_.requestsPerMinute / 60.0);
    // Set before the refusal below, along with the refilled amount, so time is not counted twice
    // and a refused call loses nothing. At one token a second, an empty bucket asked after 0.5 s
    // holds 0.5 and refuses; asked 0.5 s later it holds 1.0 and accepts.
    b.at = now;
    if (b.tokens < 1.0) Fail(ErrorKind::RateLimit, "too many requests; try again shortly");
    b.tokens -= 1.0;
}

Response ServicesHandlers::Route(const Request& r) {
    const auto parts = Split(r.path);
    const std::string& m = r.method;
    // Matches the method and the exact number of segments, with "*" standing for any one segment.
    // HEAD is accepted wherever GET is. After a match the part count is known, so a route may
    // index parts up to its own length.
    auto is = [&](const char* method, std::initializer_list<const char*> shape) {
        if (m != method && !(m == "HEAD" && std::string_view(method) == "GET")) return false;
        if (parts.size() != shape.size()) return false;
        std::size_t i = 0;
        for (const char* s : shape) {
            if (*s != '*' && parts[i] != s) return false;
            ++i;
        }
        return true;
    };

    // Health and the version list are answered before any sign-in, so they need no token and spend
    // no allowance.
    if (is("GET", {"v1", "health"})) return Ok({{"ok", true}});
    if (r.path == kVersionListPath && (m == "GET" || m == "HEAD")) return Ok({{"versions", store_->Versions()}});

    if (is("POST", {"v1", "auth", "anonymous"})) {
        // A request that carries a token must be that of a known player: a bad or expired one
        // throws instead of quietly making a new, empty player.
        if (!r.token.empty()) {
            const PlayerId p = Authenticate(r);
            return Ok({{"playerId", std::to_string(p)}, {"name", store_->PlayerName(p)}});
        }
        const std::string token = NewToken();
        const PlayerId p =
            store_->CreatePlayer(HashToken(token), (std::int64_t)clock() + options_.tokenLifetimeSeconds);
        // The one reply that carries the token. The store was given its hash alone, so a caller
        // that loses the token cannot get it back from here.
        return Ok({{"playerId", std::to_string(p)}, {"name", ""}, {"token", token}});
    }
    if (is("POST", {"v1", "auth", "provider"}))
        // Accepting a provider's token unchecked would let anyone claim any account.
        Fail(ErrorKind::Authentication, "no identity provider is set up on these services");

    // From here on a valid token is required. An unknown path without one therefore answers 401,
    // not 404.
    const PlayerId player = Authenticate(r);

    if (is("POST", {"v1", "auth", "signout"})) {
        store_->RevokeToken(HashToken(r.token));
        return Ok({{"signedOut", true}});
    }
    if (is("GET", {"v1", "player", "name"})) {
        std::string name = store_->PlayerName(player);
        auto g = r.query.find("generate");
        // A name is made up only when none is stored and the query says exactly "true". It is
        // saved at once, so later calls find the same name.
        if (name.empty() && g != r.query.end() && g->second == "true") {
            unsigned char b[2];
            RandomBytes(b, 2);
            char text[32];
            // Two bytes give 0 to 65535, and the remainder keeps four digits: 0x12 0x34 is 4660,
            // so "Dealer#4660", and 7 gives "Dealer#0007". Two players can draw the same number.
            std::snprintf(text, sizeof text, "Dealer#%04u", (unsigned)((b[0] << 8 | b[1]) % 10000));
            name = text;
            store_->SetPlayerName(player, name);
        }
        return Ok({{"name", name}});
    }
    if (is("PUT", {"v1", "player", "name"})) {
        auto body = Body(r);
        auto it = body.find("name");
        if (it == body.end() || !it->is_string() || !ValidUtf8Name(it->get<std::string>()))
            Fail(ErrorKind::Validation, "\"name\" must be 1 to 64 bytes of text without control characters");
        store_->SetPlayerName(player, it->get<std::string>());
        return Ok({{"name", *it}});
    }

    // Key values.
    if (is("PUT", {"v1", "keys"})) {
        auto body = Body(r);
        auto values = body.find("values");
        if (values == body.end() || !values->is_object() || values->empty())
            Fail(ErrorKind::Validation, "\"values\" must be an object of one or more keys");
        std::map<std::string, std::string> out;
        // The whole batch is checked before PutValues is called, so one bad key or oversized value
        // saves nothing. Values are kept as JSON text: the string hi is stored with its quotes,
        // four bytes, and ParsedOrText undoes this on reading.
        for (auto it = values->begin(); it != values->end(); ++it) {
            CheckedName(it.key(), "a key name");
            std::string text = it.value().dump();
            if (text.size() > kMaxValueBytes) Fail(ErrorKind::Validation, "the value of " + it.key() + " is larger than 1 MiB");
            out[it.key()] = std::move(text);
        }
        store_->PutValues(player, out);
        return Ok({{"saved", out.size()}});
    }
    if (is("GET", {"v1", "keys"})) {
        // Left empty when the query names no keys, which asks the store for all values, as the key
        // list route does. A trailing comma is an error: "a," gives "a" and then "", which
        // CheckedName refuses.
        std::vector<std::string> names;
        if (auto q = r.query.find("names"); q != r.query.end() && !q->second.empty()) {
            std::size_t from = 0;
            while (from <= q->second.size()) {
                const std::size_t at = q->second.find(',', from);
                names.push_back(CheckedName(q->second.substr(from, at - from), "a key name"));
                if (at == std::string::npos) break;
                from = at + 1;
            }
        }
        engine::Json values = engine::Json::object();
        for (auto& [k, v] : store_->Values(player, names)) values[k] = ParsedOrText(v);
        return Ok({{"values", values}});
    }
    if (is("GET", {"v1", "keys", "list"})) {
        engine::Json keys = engine::Json::array();
        for (auto& [k, v] : store_->Values(player, {})) keys.push_back(k);
        return Ok({{"keys", keys}});
    }
    if (is("DELETE", {"v1", "keys", "*"}))
        return Ok({{"deleted", store_->DeleteValue(player, CheckedName(parts[2], "a key name"))}});

    // Player files.
    if (is("PUT", {"v1", "files", "*"})) {
        CheckedName(parts[2], "a file name");
        if (r.body.size() > kMaxFileBytes) Fail(ErrorKind::Validation, "the file is larger than 4 MiB");
        // The body is stored as raw bytes, with no JSON parsing, and the GET route returns it as
        // an octet stream.
        store_->PutFile(player, parts[2], r.body);
        return Ok({{"saved", r.body.size()}});
    }
    if (is("GET", {"v1", "files", "*"})) {
        auto bytes = store_->File(player, CheckedName(parts[2], "a file name"));
        if (!bytes) Fail(ErrorKind::NotFound, "no file " + parts[2]);
        return {200, *bytes, "application/octet-stream"};
    }
    if (is("GET", {"v1", "files"})) {
        engine::Json files = engine::Json::array();
        for (auto& [name, size] : store_->Files(player)) files.push_back({{"name", name}, {"size", size}});
        return Ok({{"files", files}});
    }

    // Economy.
    auto currency = [&](const std::string& id) {
        CheckedName(id, "a currency id");
        for (auto& c : store_->Currencies())
            if (c.id == id) return c;
        Fail(ErrorKind::NotFound, "no currency " + id);
    };
    if (is("GET", {"v1", "economy", "config"})) {
        engine::Json currencies = engine::Json::array(), items = engine::Json::array();
        for (auto& c : store_->Currencies()) currencies.push_back({{"id", c.id}, {"initialBalance", c.initial}});
        for (auto& d : store_->ItemDefinitions())
            items.push_back({{"id", d.id}, {"customData", ParsedOrText(d.customData)}});
        return Ok({{"currencies", currencies}, {"items", items}});
    }
    if (is("GET", {"v1", "economy", "balances", "*"})) {
        const Currency c = currency(parts[3]);
        // A player with no stored balance is shown the currency's initial one; reading does not
        // write it.
        return Ok({{"currencyId", c.id}, {"balance", store_->Balance(player, c.id).value_or(c.initial)}});
    }
    if (is("PUT", {"v1", "economy", "balances", "*"})) {
        const Currency c = currency(parts[3]);
        const std::int64_t balance = WholeNumber(Body(r), "balance");
        store_->SetBalance(player, c.id, balance);
        return Ok({{"currencyId", c.id}, {"balance", balance}});
    }
    if (is("POST", {"v1", "economy", "balances", "*", "increment"})) {
        const Currency c = currency(parts[3]);
        const std::int64_t amount = WholeNumber(Body(r), "amount");
        if (std::abs(amount) > (std::int64_t)std::numeric_limits<std::int32_t>::max())
            Fail(ErrorKind::Validation, "\"amount\" is out of range");
        // The initial balance goes along because the player may have no stored balance yet to add
        // to.
        return Ok({{"currencyId", c.id}, {"balance", store_->AddBalance(player, c.id, amount, c.initial)}});
    }
    auto itemJson = [](const StoredItem& i) {
        return engine::Json{{"itemId", i.itemId}, {"definitionId", i.definitionId},
                            {"instanceData", ParsedOrText(i.instanceData)}};
    };
    if (is("GET", {"v1", "economy", "items"})) {
        std::string def;
        if (auto q = r.query.find("definition"); q != r.query.end() && !q->second.empty())
            def = CheckedName(q->second, "an item definition id");
        engine::Json items = engine::Json::array();
        for (auto& i : store_->Items(player, def)) items.push_back(itemJson(i));
        return Ok({{"items", items}});
    }
    if (is("POST", {"v1", "economy", "items"})) {
        auto body = Body(r);
        auto d = body.find("definitionId");
        if (d == body.end() || !d->is_string()) Fail(ErrorKind::Validation, "\"definitionId\" must be text");
        const std::string def = CheckedName(d->get<std::string>(), "an item definition id");
        // The definition must exist before an item is added, so a misspelt id gives 404 and no
        // item.
        auto defs = store_->ItemDefinitions();
        if (std::none_of(defs.begin(), defs.end(), [&](auto& x) { return x.id == def; }))
            Fail(ErrorKind::NotFound, "no item definition " + def);
        return Ok(itemJson(store_->AddItem(player, def, InstanceData(body))));
    }
    if (is("PUT", {"v1", "economy", "items", "*"})) {
        // Replaces the instance data as a whole. A body without "instanceData" gives "{}", so such
        // a call empties the item's data instead of leaving it as it was.
        const std::string data = InstanceData(Body(r));
        if (!store_->UpdateItem(player, CheckedName(parts[3], "an item id"), data))
            Fail(ErrorKind::NotFound, "no item " + parts[3]);
        return Ok({{"itemId", parts[3]}, {"instanceData", ParsedOrText(data)}});
    }

    // Leaderboards.
    if (is("POST", {"v1", "leaderboards", "*", "scores"})) {
        const std::string& board = CheckedName(parts[2], "a leaderboard id");
        auto body = Body(r);
        auto s = body.find("score");
        if (s == body.end() || !s->is_number() || !std::isfinite(s->get<double>()))
            Fail(ErrorKind::Validation, "\"score\" must be a number");
        // Replies with the score the store returns, which need not be the one just sent.
        return Ok({{"score", store_->AddScore(board, player, s->get<double>())}});
    }
    if (is("GET", {"v1", "leaderboards", "*", "scores"})) {
        const std::string& board = CheckedName(parts[2], "a leaderboard id");
        int limit = kPageLimit;
        if (auto q = r.query.find("limit"); q != r.query.end()) {
            try {
                limit = std::stoi(q->second);
            } catch (const std::exception&) {
                // stoi throws on text that does not start with a number and on one too large for
                // int. Both become 0, which the range test below refuses with the same message as
                // any bad limit.
                limit = 0;
            }
            if (limit < 1 || limit > kPageLimit) Fail(ErrorKind::Validation, "\"limit\" must be 1 to 50");
        }
        engine::Json results = engine::Json::array();
        for (auto& e : store_->Top(board, limit))
            results.push_back({{"playerId", std::to_string(e.player)}, {"playerName", e.playerName},
                               {"rank", e.rank}, {"score", e.score}});
        return Ok({{"results", results}});
    }
    if (is("GET", {"v1", "leaderboards", "*", "me"})) {
        const std::string& board = CheckedName(parts[2], "a leaderboard id");
        auto e = store_->Entry(board, player);
        // A player without a score on this board gets 404, which a caller should read as "no score
        // yet", not as a broken route.
        if (!e) Fail(ErrorKind::NotFound, "no score on " + board + " yet");
        return Ok({{"playerId", std::to_string(e->player)}, {"playerName", e->playerName}, {"rank", e->rank},
                   {"score", e->score}, {"ranked", e->ranked}});
    }
    // Analytics: a batch of the game's event lines, each a JSON object.
    if (is("POST", {"v1", "analytics", "events"})) {
        auto body = Body(r);
        auto events = body.find("events");
        if (events == body.end() || !events->is_array() || events->empty() || events->size() > kMaxAnalyticsBatch)
            Fail(ErrorKind::Validation, "\"events\" must be an array of 1 to 200 objects");
        std::vector<std::string> lines;
        lines.reserve(events->size());
        // Lines are gathered first and stored in one call, so a single bad event rejects the
        // batch. The events share one server time, taken when they are stored.
        for (const auto& e : *events) {
            if (!e.is_object()) Fail(ErrorKind::Validation, "every event must be a JSON object");
            std::string text = e.dump();
            if (text.size() > kMaxAnalyticsEventBytes) Fail(ErrorKind::Validation, "an event is larger than 16 KiB");
            lines.push_back(std::move(text));
        }
        store_->AddAnalytics(player, (std::int64_t)clock(), lines);
        return Ok({{"stored", lines.size()}});
    }
    // Store purchases, recorded once per receipt.
    auto purchaseJson = [](const PurchaseRecord& p) {
        return engine::Json{{"receiptId", p.receiptId}, {"productId", p.productId}, {"nonConsumable", p.nonConsumable},
                            {"granted", p.granted}, {"at", p.at}};
    };
    if (is("POST", {"v1", "purchases"})) {
        auto body = Body(r);
        // Returns std::string by value: the text read from the body is a temporary that
        // CheckedName only refers to, and it is gone once the lambda returns.
        auto text = [&](const char* field) {
            auto it = body.find(field);
            if (it == body.end() || !it->is_string()) Fail(ErrorKind::Validation, std::string("\"") + field + "\" must be text");
            return CheckedName(it->get<std::string>(), field);
        };
        PurchaseRecord p;
        p.receiptId = text("receiptId");
        p.productId = text("productId");
        if (auto nc = body.find("nonConsumable"); nc != body.end()) {
            if (!nc->is_boolean()) Fail(ErrorKind::Validation, "\"nonConsumable\" must be true or false");
            p.nonConsumable = nc->get<bool>();
        }
        p.at = (std::int64_t)clock();
        // Has three outcomes: no value when the receipt belongs to another player, true when it is
        // newly recorded, false when this player had already sent it. Sending the same receipt
        // again is therefore no error.
        const auto fresh = store_->RecordPurchase(player, p);
        // Another player's receipt is neither shown nor taken over.
        if (!fresh) Fail(ErrorKind::Validation, "the receipt " + p.receiptId + " is already used");
        // Reads the record back instead of echoing p, so a repeated receipt shows what is really
        // kept, above all whether it was already granted. With "new" beside it, the caller can
        // tell a first purchase from a repeat still waiting to be granted.
        for (const auto& held : store_->Purchases(player))
            if (held.receiptId == p.receiptId) {
                engine::Json j = purchaseJson(held);
                j["new"] = *fresh;
                return Ok(j);
            }
        Fail(ErrorKind::Other, "the purchase was not kept");
    }
    if (is("GET", {"v1", "purchases"})) {
        engine::Json list = engine::Json::array();
        for (const auto& p : store_->Purchases(player)) list.push_back(purchaseJson(p));
        return Ok({{"purchases", list}});
    }
    if (is("POST", {"v1", "purchases", "*", "granted"})) {
        const std::string& receipt = CheckedName(parts[2], "a receipt id");
        // Marking is a separate call from recording, so a purchase can be on record and not yet
        // granted. The player goes along with the receipt, and one the store does not find gives
        // 404.
        if (!store_->MarkPurchaseGranted(player, receipt)) Fail(ErrorKind::NotFound, "no purchase " + receipt);
        return Ok({{"receiptId", receipt}, {"granted", true}});
    }
    // Reached when no route matched, which includes a known path with the wrong method or a
    // different number of segments.
    Fail(ErrorKind::NotFound, "no route " + m + " " + r.path);
}

}  // namespace services
