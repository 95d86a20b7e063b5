#pragma once
// A bus handler: a receiver and one of its member functions taking the payload or a typed
// message (Messages.h), or a free function taking the payload. Stored as the receiver's address, the
// member-function pointer's bytes and a trampoline that knows their types, so building, copying and calling
// one never allocates.
//
// Two handlers are equal when they are bound to the same receiver and the same function (a
// handler without receiver compares by function alone): a freshly built handler removes the one
// registered earlier for the same pair.
#include <cstring>
#include <type_traits>

#include "game/Framework/MsgPayload.h"

namespace hexgame {

class BroadcastCallBack {
  public:
    BroadcastCallBack() = default;

    template <class R, class C>
    requires std::is_base_of_v<C, R> BroadcastCallBack(R* receiver, void (C::*method)(const MsgPayload&))
        : receiver_(static_cast<C*>(receiver)), invoke_(&InvokeMember<C, decltype(method)>) {
        StoreFunction(method);
    }

    template <class R, class C>
    requires std::is_base_of_v<C, R> BroadcastCallBack(const R* receiver,
                                                       void (C::*method)(const MsgPayload&) const)
        : receiver_(const_cast<C*>(static_cast<const C*>(receiver))),
          invoke_(&InvokeConstMember<C, decltype(method)>) {
        StoreFunction(method);
    }

    // A typed handler: the payload holds a pointer to the posted message (Send::Post); any other
    // payload logs a mismatch and the handler is not called.
    template <class R, class C, class E>
    requires(std::is_base_of_v<C, R> && !std::is_same_v<E, MsgPayload>)
        BroadcastCallBack(R* receiver, void (C::*method)(const E&))
        : receiver_(static_cast<C*>(receiver)), invoke_(&InvokeTyped<C, E>) {
        StoreFunction(method);
    }

    explicit BroadcastCallBack(void (*function)(const MsgPayload&)) : invoke_(&InvokeFree) {
        StoreFunction(function);
    }

    explicit operator bool() const { return invoke_ != nullptr; }

    void operator()(const MsgPayload& payload) const {
        if (invoke_) invoke_(*this, payload);
    }

    friend bool operator==(const BroadcastCallBack& a, const BroadcastCallBack& b) {
        return a.receiver_ == b.receiver_ && a.invoke_ == b.invoke_ &&
               std::memcmp(a.function_, b.function_, sizeof(function_)) == 0;
    }

  private:
    using Invoker = void (*)(const BroadcastCallBack&, const MsgPayload&);

    // Large enough for a member-function pointer on every ABI we build for (two words on the
    // Itanium ABI, one on wasm32).
    static constexpr std::size_t kFunctionBytes = 2 * sizeof(void*);

    template <class F>
    void StoreFunction(F function) {
        static_assert(sizeof(F) <= kFunctionBytes, "member-function pointer larger than expected");
        std::memcpy(function_, &function, sizeof(F));
    }
    template <class F>
    F LoadFunction() const {
        F function;
        std::memcpy(&function, function_, sizeof(F));
        return function;
    }

    template <class C, class M>
    static void InvokeMember(const BroadcastCallBack& self, const MsgPayload& payload) {
        (static_cast<C*>(self.receiver_)->*self.LoadFunction<M>())(payload);
    }
    template <class C, class M>
    static void InvokeConstMember(const BroadcastCallBack& self, const MsgPayload& payload) {
        (static_cast<const C*>(self.receiver_)->*self.LoadFunction<M>())(payload);
    }
    template <class C, class E>
    static void InvokeTyped(const BroadcastCallBack& self, const MsgPayload& payload) {
        const E* message = payload.Get<const E*>(0);
        if (message == nullptr) return;
        (static_cast<C*>(self.receiver_)->*self.LoadFunction<void (C::*)(const E&)>())(*message);
    }
    static void InvokeFree(const BroadcastCallBack& self, const MsgPayload& payload) {
        self.LoadFunction<void (*)(const MsgPayload&)>()(payload);
    }

    void* receiver_ = nullptr;
    Invoker invoke_ = nullptr;
    alignas(void*) unsigned char function_[kFunctionBytes] = {};
};

}  // namespace hexgame
