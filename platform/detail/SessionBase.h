// What the transports' sessions keep alike: one lock over all their state, the inbox of
// received messages, the open session's identity and its players in ascending id (each
// transport's Member holds at least an id and a name), and the operations that only read
// these or wait for the inbox.
#pragma once

#include "platform/detail/NetFrames.h"
#include "platform/detail/PeerTransport.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>

namespace platform::detail {

template <class Member> class SessionBase : public PeerTransport {
public:
    enum class Step { Idle, Pending, Done, Refused, Failed };

    int32_t EnumPlayers(std::vector<NetPlayerInfo>& players) override
    {
        std::lock_guard<std::mutex> hold(lock);
        if (!inSession) {
            return Fail(kNetNoConnection, "this machine is in no session");
        }
        players.clear();
        for (const Member& m : members) {
            players.push_back({m.id, m.name});
        }
        return kNetOk;
    }
    int32_t GetSessionDesc(NetSessionInfo& session) override
    {
        std::lock_guard<std::mutex> hold(lock);
        if (!inSession) {
            return Fail(kNetNoConnection, "this machine is in no session");
        }
        session.instance = guid;
        session.name = sessionName;
        session.currentPlayers = static_cast<int32_t>(members.size());
        session.playerNames.clear();
        for (const Member& m : members) {
            session.playerNames.push_back(m.name);
        }
        return kNetOk;
    }
    int32_t Receive(NetMessage& message) override
    {
        std::lock_guard<std::mutex> hold(lock);
        if (inbox.empty()) {
            return kNetNoMessages;
        }
        message = std::move(inbox.front());
        inbox.pop_front();
        return kNetOk;
    }
    bool WaitForMessage(uint32_t timeoutMs) override
    {
        std::unique_lock<std::mutex> hold(lock);
        arrived.wait_for(hold, std::chrono::milliseconds(timeoutMs),
                         [this] { return !inbox.empty() || woken; });
        woken = false;
        return !inbox.empty();
    }
    void Wake() override
    {
        std::lock_guard<std::mutex> hold(lock);
        woken = true;
        arrived.notify_all();
    }
    void SetJoinsAllowed(bool allowed) override
    {
        std::lock_guard<std::mutex> hold(lock);
        joinsAllowed = allowed;
    }
    uint32_t LocalPlayer() const override
    {
        std::lock_guard<std::mutex> hold(lock);
        return localId;
    }
    bool IsHost() const override
    {
        std::lock_guard<std::mutex> hold(lock);
        return isHost;
    }
    std::string PlayerName(uint32_t id) const override
    {
        std::lock_guard<std::mutex> hold(lock);
        const Member* m = FindMember(id);
        return m ? m->name : std::string();
    }
    std::string LastError() const override
    {
        std::lock_guard<std::mutex> hold(lock);
        return lastError;
    }

    // Everything below runs with `lock` held.
    int32_t Fail(int32_t result, const std::string& why)
    {
        lastError = why;
        return result;
    }
    Member* FindMember(uint32_t id)
    {
        for (Member& m : members) {
            if (m.id == id) {
                return &m;
            }
        }
        return nullptr;
    }
    const Member* FindMember(uint32_t id) const
    {
        for (const Member& m : members) {
            if (m.id == id) {
                return &m;
            }
        }
        return nullptr;
    }
    // In id order; the next id a host gives stays above every id known.
    void AddMember(Member member)
    {
        nextId = std::max(nextId, member.id + 1);
        auto at =
            std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.id > member.id; });
        members.insert(at, std::move(member));
    }
    // A new session of this machine's, under a fresh identity, with no player yet.
    void BeginHosting(const std::string& name)
    {
        for (size_t i = 0; i < guid.size(); i += 4) {
            const uint32_t word = NetRandomWord();
            std::memcpy(guid.data() + i, &word, 4);
        }
        sessionName = name;
        Begin(true);
    }
    // The session of that instance, being joined: no player yet.
    void BeginJoining(const NetGuid& instance)
    {
        guid = instance;
        Begin(false);
        join = Step::Pending;
    }
    // The host's welcome (the session's identity and name): true when it is the session being
    // joined, whose join is then done.
    bool Welcomed(FrameReader& in)
    {
        NetGuid g{};
        in.Raw(g.data(), g.size());
        std::string name = in.Text();
        if (!in.Ok() || g != guid) {
            return false;
        }
        sessionName = name;
        join = Step::Done;
        return true;
    }
    // The id the host gave this machine's new player: the local player, one of the members.
    void TakeLocalId(uint32_t id)
    {
        localId = id;
        Member self;
        self.id = id;
        AddMember(std::move(self));
    }
    // The host's refusal of this machine's join or player, with the host's reason.
    void Refused(const std::string& why)
    {
        lastError = "the session refused this machine: " + why;
        NetReport(lastError);
        join = join == Step::Pending ? Step::Refused : join;
        create = create == Step::Pending ? Step::Refused : create;
    }
    void PostSystem(NetSystem system, uint32_t player, const std::string& name)
    {
        if (localId == 0) {
            return; // nobody here to tell
        }
        NetMessage message;
        message.to = localId;
        message.system = system;
        message.player = player;
        message.name = name;
        inbox.push_back(std::move(message));
        arrived.notify_all();
    }

    void Begin(bool host)
    {
        inSession = true;
        isHost = host;
        joinsAllowed = true;
        localId = 0;
        hostId = 0;
        nextId = 1;
        members.clear();
    }

    mutable std::mutex lock;
    std::condition_variable changed; // handshakes, answers, the links or the line
    std::condition_variable arrived; // the inbox
    bool woken = false;
    std::string lastError;

    bool inSession = false;
    bool isHost = false;
    bool joinsAllowed = true;
    NetGuid guid{};
    std::string sessionName;
    uint32_t localId = 0;
    uint32_t hostId = 0; // the host machine's player, 0 while it has none
    uint32_t nextId = 1;
    Step join = Step::Idle;
    Step create = Step::Idle;
    std::vector<Member> members; // ascending id, this machine's player among them
    std::deque<NetMessage> inbox;
};

} // namespace platform::detail
