#pragma once
// Certificates made at test time: a throw-away certificate authority and the server certificates
// it signs, written as PEM files into a fresh temporary folder that goes away with the object.
// Keys are P-256, so making them costs next to nothing.
#include <string>
#include <vector>

namespace testsupport {

struct TlsFiles {
    std::string certFile;
    std::string keyFile;
};

class TestCertificateAuthority {
public:
    /// Makes the authority's key and self-signed certificate.
    explicit TestCertificateAuthority(const std::string& commonName = "Carcombat Test CA");
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    /// The authority's certificate: what a client trusts.
    const std::string& CaFile() const { return ca_.certFile; }
    const std::string& Folder() const { return folder_; }

    /// A server certificate for these names ("localhost", "127.0.0.1", ...: IP addresses go in as
    /// IP entries, the rest as DNS entries), signed by this authority.
    TlsFiles IssueServer(const std::vector<std::string>& names = {"localhost", "127.0.0.1"});

private:
    std::string folder_;
    TlsFiles ca_;
    int issued_ = 0;
};

}  // namespace testsupport
