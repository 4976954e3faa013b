#pragma once
// The fixture of the account form tests: the hub scene of the menu tests with its start-up run
// (then hidden, as the account menu leaves it), a loopback account service the web client trusts
// and the endpoint table points at, a frame loop that waits a little for the network, and
// helpers that build form panels in code.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "accounts/Login/WebService.h"
#include "platform/data/Content.h"
#include "platform/net/Web.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/HubFixture.h"
#include "tests/support/webservice/TestWebService.h"

namespace accounttest {

using namespace platform;

/// The per-frame web poll, letting each frame wait up to 20 ms for the loopback service.
class WaitingWebPoll : public WorldSystem {
public:
    void FrameBegin() override { WebClient::Instance().PollWaiting(std::chrono::milliseconds(20)); }
};

class AccountFormFixture : public hubtest::HubFixture {
protected:
    static void SetUpTestSuite() { authority_ = std::make_unique<testsupport::TestCertificateAuthority>(); }
    static void TearDownTestSuite() { authority_.reset(); }

    void SetUp() override {
        HubFixture::SetUp();
        service = std::make_unique<testsupport::TestWebService>(*authority_);
        WebSettings web;
        web.caFile = authority_->CaFile();
        WebClient::Instance().Configure(web);
        WebService::SetBaseUrl(service->BaseUrl());
        Settings::Set(Value::MakeObject());
        Settings::Put("gamertag.mailSuffix", Value("@gamertag.invalid"));
        Application::SetInternetReachable(true);
        world.GetOrAddSystem<WaitingWebPoll>();
        Build(hubtest::SmallCatalogue());
    }
    void TearDown() override {
        world.Clear();
        service.reset();
        WebClient::Instance().Configure(WebSettings{});
        WebService::SetBaseUrl("");
        Settings::Set(Value::MakeObject());
        HubFixture::TearDown();
    }

    /// Runs the hub's start-up and hides the hub; the save it wrote is removed, so a test sees
    /// whether the form wrote one.
    void StartHub() {
        OpenHub();
        world.Step(kDt);
        hub->gameObject().SetActive(false);
        std::filesystem::remove(PlayerPath());
    }
    bool SaveWritten() const { return std::filesystem::exists(PlayerPath()); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    /// Steps frames until done holds, at most maxFrames.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 500) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return true;
            world.Step(kDt);
        }
        return done();
    }

    // ---- building forms ----
    GameObject& Panel(GameObject& parent, const std::string& name) {
        GameObject& panel = GameObject::Create(name, &parent.transform());
        panel.AddComponent<RectTransform>();
        return panel;
    }
    InputField& Field(GameObject& parent, const std::string& name, bool masked = false) {
        GameObject& o = GameObject::Create(name, &parent.transform());
        o.AddComponent<RectTransform>();
        InputField& field = o.AddComponent<InputField>();
        GameObject& label = GameObject::Create("Text", &o.transform());
        label.AddComponent<RectTransform>();
        field.textComponent = &label.AddComponent<Text>();
        if (masked) field.SetContentType(ContentType::Password);
        return field;
    }
    Text& FormLabel(GameObject& parent, const std::string& name) {
        GameObject& o = GameObject::Create(name, &parent.transform());
        o.AddComponent<RectTransform>();
        return o.AddComponent<Text>();
    }

    // ---- the service ----
    std::vector<testsupport::RecordedRequest> RequestsTo(const std::string& path) const {
        std::vector<testsupport::RecordedRequest> found;
        for (auto& r : service->Requests()) {
            if (r.path == path) found.push_back(r);
        }
        return found;
    }

    static inline std::unique_ptr<testsupport::TestCertificateAuthority> authority_;
    std::unique_ptr<testsupport::TestWebService> service;
};

}  // namespace accounttest
