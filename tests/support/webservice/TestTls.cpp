/*
 * Builds X.509 certificates with OpenSSL and stores them as PEM files. The constructor makes a
 * temporary folder and a self-signed authority in it; IssueServer() reads that authority back from
 * disk and signs a new key's certificate with it. Both go through the same steps: MakeKey(),
 * MakeCert() for the common fields, issuer name, extensions, signature, WritePem(). The signature
 * has to come after the other fields because it covers them. Check() turns a failed step into an
 * exception, and the unique_ptr types release the OpenSSL objects and files on that path too.
 */
#include "tests/support/webservice/TestTls.h"

#include <arpa/inet.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace testsupport {

namespace {

// These deleters let unique_ptr own C handles. unique_ptr does not call its deleter for null, so a
// failed fopen does not lead to fclose on a null pointer.
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertDeleter {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct ExtensionDeleter {
    void operator()(X509_EXTENSION* ext) const { X509_EXTENSION_free(ext); }
};
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Cert = std::unique_ptr<X509, CertDeleter>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

Key MakeKey() {
    Key key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key generation failed");
    return key;
}

// Makes an extension from OpenSSL's text notation and appends it (-1 means at the end). The
// context names issuer and subject because key identifiers are worked out from them: the subject's
// public key must be set already. X509_add_ext stores a copy, so ext still has to be freed here.
void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context{};
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, ExtensionDeleter> ext(
        X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str()));
    Check(ext != nullptr, "extension could not be made");
    Check(X509_add_ext(cert, ext.get(), -1) == 1, "extension could not be added");
}

// Fills the fields that authority and server certificates share. The result has no issuer and no
// signature yet; the caller adds both. The certificate takes its own reference to the key, so the
// caller keeps ownership of the one it passed.
Cert MakeCert(EVP_PKEY* key, const std::string& commonName, long serial) {
    Cert cert(X509_new());
    Check(cert != nullptr, "X509_new failed");
    // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
    Check(X509_set_version(cert.get(), 2) == 1, "version");
    Check(ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial) == 1, "serial");
    // Valid from an hour ago until two days from now. The start in the past keeps a small clock
    // difference from making a new certificate "not yet valid".
    Check(X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600) != nullptr, "not before");
    Check(X509_gmtime_adj(X509_getm_notAfter(cert.get()), 2 * 24 * 3600) != nullptr, "not after");
    Check(X509_set_pubkey(cert.get(), key) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(cert.get());
    Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                                     0) == 1,
          "common name");
    return cert;
}

void WritePem(const std::string& path, X509* cert) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "w"));
    Check(file != nullptr, "cannot write certificate file");
    Check(PEM_write_X509(file.get(), cert) == 1, "PEM_write_X509");
}

void WritePem(const std::string& path, EVP_PKEY* key) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "w"));
    Check(file != nullptr, "cannot write key file");
    // The null cipher writes the key unencrypted, so it can be loaded without a passphrase.
    Check(PEM_write_PrivateKey(file.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "PEM_write_PrivateKey");
}

Cert ReadCert(const std::string& path) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
    Check(file != nullptr, "cannot read certificate file");
    Cert cert(PEM_read_X509(file.get(), nullptr, nullptr, nullptr));
    Check(cert != nullptr, "PEM_read_X509");
    return cert;
}

Key ReadKey(const std::string& path) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
    Check(file != nullptr, "cannot read key file");
    Key key(PEM_read_PrivateKey(file.get(), nullptr, nullptr, nullptr));
    Check(key != nullptr, "PEM_read_PrivateKey");
    return key;
}

// Decides between IP and DNS entries by trying to parse the text as IPv4, then as IPv6. The 16
// bytes are the size of an IPv6 address, the larger of the two.
bool IsIpAddress(const std::string& name) {
    unsigned char buffer[16] = {};
    return inet_pton(AF_INET, name.c_str(), buffer) == 1 || inet_pton(AF_INET6, name.c_str(), buffer) == 1;
}

}  // namespace

TestCertificateAuthority::TestCertificateAuthority(const std::string& commonName) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/carcombat-tls-XXXXXX";
    // mkdtemp replaces the six X characters in place and creates the folder, so pattern holds the
    // real path only after this call.
    Check(mkdtemp(pattern.data()) != nullptr, "cannot make a temporary folder");
    folder_ = pattern;

    const Key key = MakeKey();
    const Cert cert = MakeCert(key.get(), commonName, 1);
    // Issuer equals subject and the certificate is signed with its own key below: that makes it
    // self-signed, a root that clients can be given as their trust anchor.
    Check(X509_set_issuer_name(cert.get(), X509_get_subject_name(cert.get())) == 1, "issuer");
    AddExtension(cert.get(), cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert.get(), cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // IssueServer() needs this identifier: the authority key identifier of a server certificate is
    // copied from it.
    AddExtension(cert.get(), cert.get(), NID_subject_key_identifier, "hash");
    Check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "CA signature");
    ca_ = {folder_ + "/ca.pem", folder_ + "/ca.key"};
    WritePem(ca_.certFile, cert.get());
    WritePem(ca_.keyFile, key.get());
}

TestCertificateAuthority::~TestCertificateAuthority() {
    // The error code overload reports a failed removal without throwing, which a destructor must
    // not do. Paths handed out earlier are dead after this.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

TlsFiles TestCertificateAuthority::IssueServer(const std::vector<std::string>& names) {
    Check(!names.empty(), "a server certificate needs a name");
    const Cert caCert = ReadCert(ca_.certFile);
    const Key caKey = ReadKey(ca_.keyFile);
    const Key key = MakeKey();
    // The counter keeps both serial numbers and file names apart. The first certificate gets
    // serial 101 and the files server1.pem and server1.key, the second 102 and server2.
    ++issued_;
    const Cert cert = MakeCert(key.get(), names.front(), 100 + issued_);
    Check(X509_set_issuer_name(cert.get(), X509_get_subject_name(caCert.get())) == 1, "issuer");
    std::string altNames;
    for (const std::string& name : names) {
        if (!altNames.empty()) altNames += ",";
        altNames += (IsIpAddress(name) ? "IP:" : "DNS:") + name;
    }
    AddExtension(cert.get(), caCert.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(cert.get(), caCert.get(), NID_key_usage, "critical,digitalSignature");
    AddExtension(cert.get(), caCert.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(cert.get(), caCert.get(), NID_subject_alt_name, altNames);
    AddExtension(cert.get(), caCert.get(), NID_subject_key_identifier, "hash");
    // "always" makes this fail if the authority's key identifier cannot be found, instead of
    // leaving it out silently.
    AddExtension(cert.get(), caCert.get(), NID_authority_key_identifier, "keyid:always");
    Check(X509_sign(cert.get(), caKey.get(), EVP_sha256()) > 0, "server signature");
    const std::string stem = folder_ + "/server" + std::to_string(issued_);
    TlsFiles files{stem + ".pem", stem + ".key"};
    WritePem(files.certFile, cert.get());
    WritePem(files.keyFile, key.get());
    return files;
}

}  // namespace testsupport
