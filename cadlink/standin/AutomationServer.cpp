#include "cadlink/standin/AutomationServer.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <unordered_map>

#include "cadlink/standin/ClassRegistry.h"
#include "cadlink/standin/LocalSocket.h"
#include "cadlink/standin/RemoteObject.h"
#include "cadlink/standin/ServerRejection.h"
#include "UserFolder.h"
#include "WindowRecords.h"
#include "cadlink/standin/Wire.h"

namespace {

using standin::FileDescriptor;

using Clock = std::chrono::steady_clock;

// Bounds that keep one stuck or greedy client from taking the server down with it.
// Past this many connections the one idle longest is closed to make room.
constexpr std::size_t kMaxClients = 32;
// Answers waiting for a client that does not read them; past this the client is dropped.
constexpr std::size_t kMaxUnsentBytes = 1u << 20;
// Requests received in part, of all clients together: room for one of the largest and more.
constexpr std::size_t kMaxReceivedBytes = wire::kMaxFrameBytes + (4u << 20);
// How long the listener rests when an accept finds no descriptor left.
constexpr std::chrono::milliseconds kListenerRest{100};

struct Client {
    FileDescriptor fd;
    wire::FrameReader reader;
    std::string unsent;  // answers that the socket has not taken yet
    std::unordered_map<std::uint64_t, AutomationRef> objects;
    std::uint64_t nextId = standin::kWindowObject + 1;
    bool inCall = false;  // a hosted call runs for this client; its later requests wait
    bool closed = false;
    Clock::time_point lastActive = Clock::now();  // its last request arrived or its last call ended
};

// Its descriptor closes once no call of it runs any more; its memory goes now.
void Drop(Client& client) {
    client.closed = true;
    client.reader = wire::FrameReader();
    client.unsent = std::string();
}

using ClientRef = std::shared_ptr<Client>;

wire::Error ErrorAnswer(std::int32_t code, const std::string& text) { return wire::Error{code, text}; }

wire::Error Refusal(const wire::ProtocolError& error) {
    return ErrorAnswer(automation_code::kFail, std::string("不正な要求です: ") + error.what());
}

Variant FromWire(Client& client, const wire::Value& value) {
    return std::visit(
        [&client](const auto& item) -> Variant {
            using Item = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<Item, wire::ObjectId>) {
                auto found = client.objects.find(item.id);
                if (found == client.objects.end())
                    throw AutomationError(automation_code::kDisconnected, "不明なオブジェクトです．");
                return found->second;
            } else {
                return item;
            }
        },
        value);
}

wire::Value ToWire(Client& client, const Variant& value) {
    return std::visit(
        [&client](const auto& item) -> wire::Value {
            using Item = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<Item, AutomationRef>) {
                if (item == nullptr) return std::monostate{};
                const std::uint64_t id = client.nextId++;
                client.objects.emplace(id, item);
                return wire::ObjectId{id};
            } else {
                return item;
            }
        },
        value);
}

wire::Message Serve(Client& client, const wire::Call& call) {
    try {
        auto target = client.objects.find(call.object);
        if (target == client.objects.end())
            return ErrorAnswer(automation_code::kDisconnected, "不明なオブジェクトです．");
        std::vector<Variant> args;
        for (const wire::Value& arg : call.args) args.push_back(FromWire(client, arg));
        AutomationRef object = target->second;  // the call may release its own id
        return wire::Result{ToWire(client, object->Invoke(call.member, args))};
    } catch (const ServerRejection& rejection) {
        if (rejection.retryLater()) return wire::RetryLater{};
        return wire::Rejected{};
    } catch (const AutomationError& error) {
        return ErrorAnswer(error.code(), error.what());
    } catch (const std::exception& error) {
        return ErrorAnswer(automation_code::kException, error.what());
    } catch (...) {
        return ErrorAnswer(automation_code::kException, "不明なエラー");
    }
}

}  // namespace

struct AutomationServer::State {
    std::string progId;
    std::string classId;
    FileDescriptor claim;  // held while the server lives: no other server may take the ProgID
    FileDescriptor listener;
    standin::SocketFile socketFile;
    WindowHandle window = 0;
    AutomationRef application;
    AutomationRef windowObject;
    std::vector<ClientRef> clients;
    Clock::time_point listenerRestsUntil{};
    std::vector<WatchedDescriptor> reported;
    std::function<void()> descriptorsChanged;

    struct Watch {
        WatchedDescriptor descriptor;
        ClientRef client;  // none for the listener
    };
    std::vector<Watch> Watched() const;
    std::vector<WatchedDescriptor> Descriptors() const;
    int ListenerRestMs() const;
    void ReportChanges();

    void Accept();
    bool CloseLongestIdle();
    void Receive(Client& client);
    void Answer(Client& client, const std::string& frame);
    void Send(Client& client, const wire::Message& message);
    void Flush(Client& client);
    void KeepReceivedBytesBounded();
};

std::vector<AutomationServer::State::Watch> AutomationServer::State::Watched() const {
    std::vector<Watch> watched;
    for (const ClientRef& client : clients) {
        if (client->closed) continue;
        // The requests that a client sends during its own call wait until the call returns.
        const WatchedDescriptor descriptor{client->fd.Get(), !client->inCall, !client->unsent.empty()};
        if (descriptor.read || descriptor.write) watched.push_back({descriptor, client});
    }
    // Last, so that the clients that left in the same round no longer count against the cap.
    if (listener.IsOpen() && ListenerRestMs() < 0) watched.push_back({{listener.Get(), true, false}, nullptr});
    return watched;
}

std::vector<AutomationServer::WatchedDescriptor> AutomationServer::State::Descriptors() const {
    std::vector<WatchedDescriptor> descriptors;
    for (const Watch& watch : Watched()) descriptors.push_back(watch.descriptor);
    return descriptors;
}

int AutomationServer::State::ListenerRestMs() const {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(listenerRestsUntil - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : -1;
}

void AutomationServer::State::ReportChanges() {
    std::vector<WatchedDescriptor> now = Descriptors();
    if (now == reported) return;
    reported = std::move(now);
    if (descriptorsChanged) descriptorsChanged();
}

void AutomationServer::State::Accept() {
    standin::Accepted accepted = standin::AcceptFrom(listener.Get());
    if (!accepted.fd.IsOpen()) {
        if (standin::IsOutOfResources(accepted.error)) listenerRestsUntil = Clock::now() + kListenerRest;
        return;
    }
    // The folder already keeps other users out; the peer's id is checked all the same.
    if (standin::PeerUserId(accepted.fd.Get()) != geteuid()) return;
    const auto open =
        std::count_if(clients.begin(), clients.end(), [](const ClientRef& client) { return !client->closed; });
    // With no idle one to close, the new connection is closed at once: its client fails
    // instead of waiting.
    if (static_cast<std::size_t>(open) >= kMaxClients && !CloseLongestIdle()) return;
    auto client = std::make_shared<Client>();
    client->fd = std::move(accepted.fd);
    client->objects.emplace(standin::kApplicationObject, application);
    client->objects.emplace(standin::kWindowObject, windowObject);
    clients.push_back(std::move(client));
}

// Held connections must not keep a new client out. The one that has waited longest since it
// was last heard from goes, never one whose call runs (a pick that waits for the user among
// them). Only when the places are needed: a client may keep its connection idle for as long
// as its user takes.
bool AutomationServer::State::CloseLongestIdle() {
    ClientRef longest;
    for (const ClientRef& client : clients) {
        if (client->closed || client->inCall) continue;
        if (!longest || client->lastActive < longest->lastActive) longest = client;
    }
    if (!longest) return false;
    Drop(*longest);
    return true;
}

void AutomationServer::State::Send(Client& client, const wire::Message& message) {
    if (client.closed) return;
    try {
        client.unsent += wire::Frame(wire::Encode(message));
    } catch (const std::exception&) {
        return Drop(client);
    }
    Flush(client);
    if (client.unsent.size() > kMaxUnsentBytes) Drop(client);
}

void AutomationServer::State::Flush(Client& client) {
    if (client.closed || client.unsent.empty()) return;
    try {
        client.unsent.erase(0, standin::SendAvailable(client.fd.Get(), client.unsent));
    } catch (const standin::SocketError&) {
        Drop(client);
    }
}

void AutomationServer::State::Answer(Client& client, const std::string& frame) {
    wire::Message request;
    try {
        request = wire::Decode(frame);
    } catch (const wire::OversizedMessage& error) {
        // Past a bound the sender is no client of ours, as past an oversized frame.
        Send(client, Refusal(error));
        return Drop(client);
    } catch (const wire::ProtocolError& error) {
        return Send(client, Refusal(error));
    }
    if (auto* release = std::get_if<wire::Release>(&request)) {
        if (release->object > standin::kWindowObject) client.objects.erase(release->object);
    } else if (auto* call = std::get_if<wire::Call>(&request)) {
        client.inCall = true;
        ReportChanges();
        wire::Message answer = Serve(client, *call);
        client.inCall = false;
        client.lastActive = Clock::now();
        Send(client, answer);
    } else {
        Send(client, ErrorAnswer(automation_code::kFail, "不正な要求です: 要求ではありません．"));
    }
}

void AutomationServer::State::Receive(Client& client) {
    char buffer[65536];
    const std::optional<std::size_t> count = standin::ReceiveAvailable(client.fd.Get(), buffer, sizeof buffer);
    if (!count) return Drop(client);
    if (*count == 0) return;  // served meanwhile from a nested loop
    client.lastActive = Clock::now();
    client.reader.Append(std::string_view(buffer, *count));
    KeepReceivedBytesBounded();
    try {
        while (!client.closed && !client.inCall) {
            std::optional<std::string> frame = client.reader.Next();
            if (!frame) break;
            Answer(client, *frame);
        }
    } catch (const wire::ProtocolError& error) {
        // Past an oversized frame the stream cannot be followed any more.
        Send(client, Refusal(error));
        Drop(client);
    }
    if (!client.closed && client.reader.Buffered() == 0) client.reader = wire::FrameReader();  // its memory too
}

// Requests received in part hold memory until they are whole; past the bound the client that
// holds the most goes, so that one sender of a huge request cannot crowd out the small ones.
void AutomationServer::State::KeepReceivedBytesBounded() {
    auto buffered = [](const ClientRef& client) { return client->reader.Buffered(); };
    std::size_t total = 0;
    for (const ClientRef& client : clients) total += buffered(client);
    while (total > kMaxReceivedBytes) {
        auto greediest = std::max_element(clients.begin(), clients.end(), [&](const ClientRef& a, const ClientRef& b) {
            return buffered(a) < buffered(b);
        });
        total -= buffered(*greediest);
        Drop(**greediest);
    }
}

AutomationServer::AutomationServer(const std::string& progId) : state_(std::make_unique<State>()) {
    if (!standin::IsValidProgId(progId)) {
        throw AutomationError(automation_code::kClassString, AutomationFailure::ProgIdUnusable, progId);
    }
    standin::UserFolder();
    state_->progId = progId;
}

AutomationServer::~AutomationServer() {
    if (!state_->listener.IsOpen()) return;
    state_->listener = FileDescriptor();
    standin::RemoveSocketFile(state_->socketFile);
    try {
        standin::ForgetWindowOwner(state_->window, state_->classId);
    } catch (const std::exception&) {
        // The folder went away; there is nothing left to forget.
    }
    state_->claim = FileDescriptor();  // only now may the next server take the ProgID
}

void AutomationServer::Register(AutomationRef application, WindowHandle window, AutomationRef windowObject) {
    if (state_->listener.IsOpen()) throw AutomationError(automation_code::kFail, AutomationFailure::ServerRegistered);
    FileDescriptor claim = standin::ClaimClass(state_->progId);
    if (!claim.IsOpen()) {
        throw AutomationError(automation_code::kFail, AutomationFailure::ServerRunning, state_->progId);
    }
    state_->classId = standin::RegisterClass(state_->progId);
    try {
        standin::Listening listening = standin::ListenAt(standin::RunningSocketPath(state_->classId));
        state_->listener = std::move(listening.fd);
        state_->socketFile = std::move(listening.file);
    } catch (const standin::SocketError&) {
        throw AutomationError(automation_code::kFail, AutomationFailure::ServerNotStarted, state_->progId,
                              std::current_exception());
    }
    state_->claim = std::move(claim);
    state_->application = std::move(application);
    state_->window = window;
    state_->windowObject = std::move(windowObject);
    standin::RecordWindowOwner(window, state_->classId);
}

void AutomationServer::ProcessRequests(int timeoutMs) {
    State& state = *state_;
    if (!state.listener.IsOpen()) return;
    const std::vector<State::Watch> watched = state.Watched();
    std::vector<pollfd> descriptors;
    for (const State::Watch& watch : watched) {
        const short events =
            static_cast<short>((watch.descriptor.read ? POLLIN : 0) | (watch.descriptor.write ? POLLOUT : 0));
        descriptors.push_back({watch.descriptor.fd, events, 0});
    }
    const int rest = state.ListenerRestMs();
    if (rest >= 0 && (timeoutMs < 0 || rest < timeoutMs)) timeoutMs = rest;

    if (poll(descriptors.data(), descriptors.size(), timeoutMs) > 0) {
        for (std::size_t i = 0; i < watched.size(); ++i) {
            const short ready = descriptors[i].revents;
            Client* client = watched[i].client.get();
            if (ready == 0) continue;
            if (!client) {
                state.Accept();
                continue;
            }
            // A hang-up shows in the send as well: a client gone while its answers wait is dropped.
            if (watched[i].descriptor.write) state.Flush(*client);
            if (watched[i].descriptor.read && (ready & ~POLLOUT) != 0 && !client->closed && !client->inCall) {
                state.Receive(*client);
            }
        }
    }
    std::erase_if(state.clients, [](const ClientRef& client) { return client->closed && !client->inCall; });
    state.ReportChanges();
}

std::vector<AutomationServer::WatchedDescriptor> AutomationServer::Descriptors() const { return state_->Descriptors(); }

void AutomationServer::SetDescriptorsChanged(std::function<void()> changed) {
    state_->descriptorsChanged = std::move(changed);
    state_->reported = state_->Descriptors();
}

int AutomationServer::ListenerRestMs() const { return state_->ListenerRestMs(); }

const std::string& AutomationServer::ClassId() const { return state_->classId; }

WindowHandle AutomationServer::NewWindowHandle() {
    std::random_device random;
    std::uniform_int_distribution<WindowHandle> handles(1, (WindowHandle{1} << 31) - 1);
    WindowHandle window = handles(random);
    while (standin::WindowOwner(window)) window = handles(random);
    return window;
}
