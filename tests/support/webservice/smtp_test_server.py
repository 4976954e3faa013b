"""A loopback SMTP server for tests (aiosmtpd).

Listens on 127.0.0.1 on a port the system picks and writes one JSON line per event to standard
output: {"event": "ready", "port": N} first, then "connect" for every new connection, "auth" for
every log-in attempt and "message" for every message accepted. It stops when its standard input
closes.

With --cert and --key it offers STARTTLS and requires it; without them it offers no TLS at all but
still offers AUTH in the clear, so a test can show that a client refuses to log in there.
"""
import argparse
import asyncio
import json
import logging
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def emit(event):
    sys.stdout.write(json.dumps(event) + "\n")
    sys.stdout.flush()


class Handler:
    async def handle_DATA(self, server, session, envelope):
        emit({
            "event": "message",
            "from": envelope.mail_from,
            "to": list(envelope.rcpt_tos),
            "data": envelope.content.decode("utf-8", "replace"),
            "tls": session.ssl is not None,
            "authenticated": bool(session.authenticated),
        })
        return "250 Message accepted"


class RecordingSMTP(SMTP):
    """Reports each new connection, so a test can tell that nothing connected at all."""

    def connection_made(self, transport):
        if not getattr(self, "_reported_connect", False):
            self._reported_connect = True
            emit({"event": "connect"})
        super().connection_made(transport)


def make_authenticator(user, password):
    def authenticator(server, session, envelope, mechanism, auth_data):
        login = None
        ok = False
        if isinstance(auth_data, LoginPassword):
            login = auth_data.login.decode("utf-8", "replace")
            ok = login == user and auth_data.password.decode("utf-8", "replace") == password
        emit({"event": "auth", "mechanism": mechanism, "login": login, "ok": ok,
              "tls": session.ssl is not None})
        return AuthResult(success=ok, handled=False)
    return authenticator


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user", default="mailer")
    parser.add_argument("--password", default="secret")
    args = parser.parse_args()
    # Failed handshakes are what some tests are about; keep their tracebacks out of the test log.
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)

    context = None
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)

    authenticator = make_authenticator(args.user, args.password)

    def factory():
        return RecordingSMTP(Handler(), hostname="smtp.test", tls_context=context,
                    require_starttls=context is not None, authenticator=authenticator,
                    auth_required=True, auth_require_tls=context is not None)

    loop = asyncio.get_running_loop()
    server = await loop.create_server(factory, host="127.0.0.1", port=0)
    emit({"event": "ready", "port": server.sockets[0].getsockname()[1]})
    # Serve until the test closes our standard input.
    await loop.run_in_executor(None, sys.stdin.buffer.read)
    server.close()
    await server.wait_closed()


if __name__ == "__main__":
    asyncio.run(main())
