#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace client {

// The one rule for an action that asks the server for something (spends,
// claims, hands in, takes, exchanges, summons, starts, confirms): once its
// request goes out, nothing more goes out for the same action until its reply
// comes (release) or the reply timeout passes. An action's own minimum gap
// holds even when the reply comes sooner. A button's plain cool-down is this
// rule without a reply to wait for.
//
// Replies name no request, so an action keeps the requests it still owes a
// reply, oldest first: a reply settles the oldest. A request sent after an
// earlier one timed out is therefore not freed by that earlier one's late
// reply. The action is free when it owes nothing, or when the timeout has
// passed since the last request went out.
//
// Keys name the actions of one owner (a dialog, a panel, a button's own
// cool-down): "claim:3", "StartGuaJi". Buttons bound to a key (VzButton::
// gateBy) show it held (the disabled look, no taps) and come back by
// themselves when it is free again.
//
// A hold belongs to its request, not to the object that sent it: gates that
// join the same name (every dialog joins under its dialog name) share their
// holds, so a dialog hidden, closed and made again still waits for what it
// asked before. Named holds live as long as the runtime.
class ActionGate {
public:
    using Key = std::string;
    using Watcher = std::function<void(const Key&)>;

    // How long an unanswered request holds its action, in ms: the one setting.
    static constexpr int kReplyTimeoutMs = 3000;
    // An owed request this old is forgotten: a reply this late is taken as
    // the reply of a later request, and the list of owed requests stays short.
    static constexpr int kForgetOwedMs = 4 * kReplyTimeoutMs;
    // How long a request that gets no answer of its own (a quick-buy whose
    // goods come as item messages, a claim the server only carries out)
    // holds its action, in ms: enter(key, kNoReplyHoldMs, false).
    static constexpr int kNoReplyHoldMs = 1000;

    ActionGate();
    ~ActionGate();
    ActionGate(const ActionGate&) = delete;
    ActionGate& operator=(const ActionGate&) = delete;

    // Shares the holds of every gate joined under `name` from now on; the
    // holds this gate had come along. An empty name changes nothing.
    void join(const std::string& name);

    // True when `key` may go out now; it is then held for at least minGapMs
    // and, when awaitReply, until its reply or the reply timeout.
    bool enter(const Key& key, int minGapMs = 0, bool awaitReply = true);
    bool held(const Key& key) const;
    // A reply came: it settles the oldest request the action owes (false
    // when it owes none). The action is free once it owes nothing and its
    // minimum gap has passed.
    bool release(const Key& key);
    // A reply for every action whose key starts with the prefix came: each
    // settles its oldest owed request.
    void releaseMatching(const std::string& prefix);
    // A reply that names no action of those whose key starts with the
    // prefix: it settles the request owed longest among them.
    bool releaseOldestMatching(const std::string& prefix);
    // Forgets the action: what it sent and owes no longer holds it (the
    // session that asked is gone).
    void forget(const Key& key);
    // The last request of the action awaited a reply, none came since, and
    // the timeout has passed: the gate gave up on it. A run that repeats the
    // action ends on this.
    bool gaveUp(const Key& key) const;

    // Told whenever a key becomes held or free again; the id unsubscribes.
    int watch(Watcher w);
    void unwatch(int id);

    // The holds and watchers a gate works on (shared by the gates of one name).
    struct Holds;

private:
    std::shared_ptr<Holds> holds_;
    // The watchers this gate added: they leave with it.
    std::vector<int> watchers_;
};

} // namespace client
