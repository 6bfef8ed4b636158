#include "AutomationServer.h"

#include <poll.h>
#include <unistd.h>

#include <random>
#include <unordered_map>

#include "ClassRegistry.h"
#include "LocalSocket.h"
#include "RemoteObject.h"
#include "ServerRejection.h"
#include "UserFolder.h"
#include "WindowRecords.h"
#include "Wire.h"

namespace {

using standin::FileDescriptor;

struct Client {
    FileDescriptor fd;
    wire::FrameReader reader;
    std::unordered_map<std::uint64_t, AutomationRef> objects;
    std::uint64_t nextId = standin::kWindowObject + 1;
    bool inCall = false;  // a hosted call runs for this client; its later requests wait
    bool closed = false;
};

using ClientRef = std::shared_ptr<Client>;

wire::Error ErrorAnswer(std::int32_t code, const std::string& text) { return wire::Error{code, text}; }

Variant FromWire(Client& client, const wire::Value& value) {
    return std::visit(
        [&client](const auto& item) -> Variant {
            using Item = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<Item, wire::ObjectId>) {
                auto found = client.objects.find(item.id);
                if (found == client.objects.end()) throw AutomationError(automation_code::kDisconnected, "不明なオブジェクトです．");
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
        if (target == client.objects.end()) return ErrorAnswer(automation_code::kDisconnected, "不明なオブジェクトです．");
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

    void Accept();
    void Receive(Client& client);
    void Answer(Client& client, const std::string& frame);
    void Send(Client& client, const wire::Message& message);
};

void AutomationServer::State::Accept() {
    FileDescriptor fd = standin::AcceptFrom(listener.Get());
    if (!fd.IsOpen()) return;
    // The folder already keeps other users out; the peer's id is checked all the same.
    if (standin::PeerUserId(fd.Get()) != geteuid()) return;
    auto client = std::make_shared<Client>();
    client->fd = std::move(fd);
    client->objects.emplace(standin::kApplicationObject, application);
    client->objects.emplace(standin::kWindowObject, windowObject);
    clients.push_back(std::move(client));
}

void AutomationServer::State::Send(Client& client, const wire::Message& message) {
    try {
        standin::SendAll(client.fd.Get(), wire::Frame(wire::Encode(message)));
    } catch (const std::exception&) {
        client.closed = true;
    }
}

void AutomationServer::State::Answer(Client& client, const std::string& frame) {
    wire::Message request;
    try {
        request = wire::Decode(frame);
    } catch (const wire::ProtocolError& error) {
        Send(client, ErrorAnswer(automation_code::kFail, std::string("不正な要求です: ") + error.what()));
        return;
    }
    if (auto* release = std::get_if<wire::Release>(&request)) {
        if (release->object > standin::kWindowObject) client.objects.erase(release->object);
    } else if (auto* call = std::get_if<wire::Call>(&request)) {
        client.inCall = true;
        wire::Message answer = Serve(client, *call);
        client.inCall = false;
        Send(client, answer);
    } else {
        Send(client, ErrorAnswer(automation_code::kFail, "不正な要求です: 要求ではありません．"));
    }
}

void AutomationServer::State::Receive(Client& client) {
    char buffer[65536];
    const ssize_t count = read(client.fd.Get(), buffer, sizeof buffer);
    if (count <= 0) {
        client.closed = true;
        return;
    }
    client.reader.Append(std::string_view(buffer, static_cast<std::size_t>(count)));
    try {
        while (!client.closed && !client.inCall) {
            std::optional<std::string> frame = client.reader.Next();
            if (!frame) break;
            Answer(client, *frame);
        }
    } catch (const wire::ProtocolError& error) {
        // Past an oversized frame the stream cannot be followed any more.
        Send(client, ErrorAnswer(automation_code::kFail, std::string("不正な要求です: ") + error.what()));
        client.closed = true;
    }
}

AutomationServer::AutomationServer(const std::string& progId) : state_(std::make_unique<State>()) {
    if (!standin::IsValidProgId(progId)) {
        throw AutomationError(automation_code::kClassString, "ProgID \"" + progId + "\" は使えない文字を含みます．");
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
    if (state_->listener.IsOpen()) throw AutomationError(automation_code::kFail, "すでに登録済みです．");
    FileDescriptor claim = standin::ClaimClass(state_->progId);
    if (!claim.IsOpen()) {
        throw AutomationError(automation_code::kFail, "\"" + state_->progId +
                                                          "\" のサーバーはすでに動いています（同じ ProgID で開始できるのは一つだけです）．");
    }
    state_->classId = standin::RegisterClass(state_->progId);
    try {
        standin::Listening listening = standin::ListenAt(standin::RunningSocketPath(state_->classId));
        state_->listener = std::move(listening.fd);
        state_->socketFile = std::move(listening.file);
    } catch (const standin::SocketError& error) {
        throw AutomationError(automation_code::kFail, "\"" + state_->progId + "\" のサーバーを開始できません: " + error.what());
    }
    state_->claim = std::move(claim);
    state_->application = std::move(application);
    state_->window = window;
    state_->windowObject = std::move(windowObject);
    standin::RecordWindowOwner(window, state_->classId);
}

void AutomationServer::ProcessRequests(int timeoutMs) {
    if (!state_->listener.IsOpen()) return;
    std::vector<ClientRef> waiting;
    std::vector<pollfd> descriptors{{state_->listener.Get(), POLLIN, 0}};
    for (const ClientRef& client : state_->clients) {
        if (client->inCall || client->closed) continue;
        waiting.push_back(client);
        descriptors.push_back({client->fd.Get(), POLLIN, 0});
    }
    if (poll(descriptors.data(), descriptors.size(), timeoutMs) <= 0) return;

    for (std::size_t i = 0; i < waiting.size(); ++i) {
        if (descriptors[i + 1].revents != 0) state_->Receive(*waiting[i]);
    }
    if (descriptors[0].revents & POLLIN) state_->Accept();
    std::erase_if(state_->clients, [](const ClientRef& client) { return client->closed && !client->inCall; });
}

std::vector<int> AutomationServer::Descriptors() const {
    std::vector<int> result;
    if (state_->listener.IsOpen()) result.push_back(state_->listener.Get());
    for (const ClientRef& client : state_->clients) {
        if (!client->inCall && !client->closed) result.push_back(client->fd.Get());
    }
    return result;
}

const std::string& AutomationServer::ClassId() const { return state_->classId; }

WindowHandle AutomationServer::NewWindowHandle() {
    std::random_device random;
    std::uniform_int_distribution<WindowHandle> handles(1, (WindowHandle{1} << 31) - 1);
    WindowHandle window = handles(random);
    while (standin::WindowOwner(window)) window = handles(random);
    return window;
}
