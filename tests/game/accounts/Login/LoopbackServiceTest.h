#pragma once
// The fixture of the account tests: one test certificate authority for the suite, and for each
// test a fresh loopback account service that the web client trusts and the endpoint table points at.
#include <gtest/gtest.h>

#include <memory>

#include "accounts/Login/WebService.h"
#include "platform/net/Web.h"
#include "tests/support/webservice/TestWebService.h"

namespace testsupport {

class LoopbackServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { authority_ = std::make_unique<TestCertificateAuthority>(); }
    static void TearDownTestSuite() { authority_.reset(); }

    void SetUp() override {
        service_ = std::make_unique<TestWebService>(*authority_);
        platform::WebSettings settings;
        settings.caFile = authority_->CaFile();
        platform::WebClient::Instance().Configure(settings);
        WebService::SetBaseUrl(service_->BaseUrl());
    }
    void TearDown() override {
        service_.reset();
        platform::WebClient::Instance().Configure(platform::WebSettings{});
    }

    static inline std::unique_ptr<TestCertificateAuthority> authority_;
    std::unique_ptr<TestWebService> service_;
};

}  // namespace testsupport
