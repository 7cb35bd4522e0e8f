#pragma once
// Channels and getters between components.
//
// Action<Args...> is a multicast channel: handlers run in the order they were
// added; adding the same handler twice calls it twice; removing takes out the
// last matching entry; handlers added or removed during a raise take effect
// from the next raise (the raise works on a snapshot). A handler's identity is
// (owner, member function) or (owner, tag) for lambdas.
//
// Getter<R, Args...> is a single function slot (a provider sets it while
// enabled, clears it when disabled); callers test IsSet() before calling.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

struct HandlerKey {
    const void* owner = nullptr;
    std::array<unsigned char, 16> member{};  // member-function pointer bytes, or a tag
    bool operator==(const HandlerKey& o) const { return owner == o.owner && member == o.member; }

    template <class T, class M>
    static HandlerKey Of(const T* obj, M m) {
        static_assert(sizeof(M) <= 16, "member pointer too large");
        HandlerKey k;
        k.owner = obj;
        std::memcpy(k.member.data(), &m, sizeof(M));
        return k;
    }
    static HandlerKey Tag(const void* owner, std::uintptr_t tag) {
        HandlerKey k;
        k.owner = owner;
        std::memcpy(k.member.data(), &tag, sizeof(tag));
        k.member[15] = 0xA5;  // never equal to a member pointer key by accident
        return k;
    }
};

template <class... Args>
class Action {
public:
    using Fn = std::function<void(Args...)>;

    Action() = default;
    // Whole-field assignment replaces every handler (as assigning a delegate field does).
    Action(Fn fn) { if (fn) Add(nullptr, std::move(fn)); }
    Action& operator=(Fn fn) {
        Clear();
        if (fn) Add(nullptr, std::move(fn));
        return *this;
    }
    Action(const Action&) = default;
    Action& operator=(const Action&) = default;

    template <class T>
    void Add(T* obj, void (T::*m)(Args...)) {
        Push(HandlerKey::Of(obj, m), [obj, m](Args... a) { (obj->*m)(std::forward<Args>(a)...); });
    }
    template <class T>
    void Remove(T* obj, void (T::*m)(Args...)) { Erase(HandlerKey::Of(obj, m)); }

    // Lambda handlers: identified by owner and an optional tag.
    void Add(const void* owner, Fn fn, std::uintptr_t tag = 0) { Push(HandlerKey::Tag(owner, tag), std::move(fn)); }
    void Remove(const void* owner, std::uintptr_t tag = 0) { Erase(HandlerKey::Tag(owner, tag)); }
    // Every handler whose owner is `owner`, however it was added.
    void RemoveAll(const void* owner) {
        if (!list_) return;
        auto next = std::make_shared<List>();
        for (auto& e : *list_)
            if (e.key.owner != owner) next->push_back(e);
        list_ = next->empty() ? nullptr : next;
    }

    void Invoke(Args... args) const {
        auto snapshot = list_;
        if (!snapshot) return;
        for (auto& e : *snapshot) e.fn(args...);
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    bool IsSet() const { return list_ && !list_->empty(); }
    explicit operator bool() const { return IsSet(); }
    int Count() const { return list_ ? (int)list_->size() : 0; }
    void Clear() { list_.reset(); }

private:
    struct Entry {
        HandlerKey key;
        Fn fn;
    };
    using List = std::vector<Entry>;
    void Push(HandlerKey k, Fn fn) {
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        next->push_back({k, std::move(fn)});
        list_ = std::move(next);
    }
    void Erase(const HandlerKey& k) {
        if (!list_) return;
        for (int i = (int)list_->size() - 1; i >= 0; --i) {
            if ((*list_)[i].key == k) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + i);
                list_ = next->empty() ? nullptr : next;
                return;
            }
        }
    }
    std::shared_ptr<const List> list_;
};

template <class R, class... Args>
class Getter {
public:
    using Fn = std::function<R(Args...)>;
    Getter() = default;
    Getter(Fn fn) : fn_(std::move(fn)) {}
    Getter& operator=(Fn fn) {
        fn_ = std::move(fn);
        owner_ = nullptr;
        return *this;
    }
    Getter& operator=(std::nullptr_t) {
        Clear();
        return *this;
    }
    // A provider sets itself; Clear(owner) only clears when that owner set it.
    void Set(const void* owner, Fn fn) {
        owner_ = owner;
        fn_ = std::move(fn);
    }
    void Clear() {
        fn_ = nullptr;
        owner_ = nullptr;
    }
    void Clear(const void* owner) {
        if (owner_ == owner) Clear();
    }
    bool IsSet() const { return (bool)fn_; }
    explicit operator bool() const { return IsSet(); }
    R operator()(Args... a) const { return fn_(std::forward<Args>(a)...); }
    R Invoke(Args... a) const { return fn_(std::forward<Args>(a)...); }

private:
    Fn fn_;
    const void* owner_ = nullptr;
};

}  // namespace engine
