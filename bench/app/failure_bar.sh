#!/usr/bin/env bash
# The failure bar: `pelk --headless` runs "search-all" and "show" against the bundled site with
# each of its faults switched on, against an address where nothing listens, one that resets
# every connection, and the bundled site with 2,000 idle connections open against it; prints a
# Markdown table: what the rows show, the products kept of those the site lists, the exit status
# and the time. Then the product pages: three picks and "output" through a relay that takes the
# list pages from a sound site and the product pages from one with the fault; a second table
# says what the vendor comparison shows.
# Everything stays on 127.0.0.1. Run after building (build/); takes about a minute.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -x build/pelk/pelk ] && [ -x build/site/pelk-site ] ||
  cmake --build build --target pelk pelk-site >/dev/null
exec python3 - "$@" <<'PYTHON'
import collections, resource, socket, struct, subprocess, threading, time

PELK, SITE = "build/pelk/pelk", "build/site/pelk-site"
FAULTS = ["cut-short", "oversized", "many-products", "close-mid-body", "redirect", "no-answer",
          "after-end", "nul-byte"]
PRODUCT_FAULTS = ["cut-short", "oversized", "close-mid-body", "redirect", "no-answer", "after-end", "nul-byte"]
PICKS = b"search-all\npick 0 1\npick 1 1\npick 3 1\noutput\nshow\n"
MANY_PRODUCTS = 2100  # a list page's products under "many-products"
IDLE_CONNECTIONS = 2000


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_listening(port):
    for _ in range(500):
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return
        except OSError:
            time.sleep(0.01)
    raise SystemExit(f"nothing listens on {port}")


def start_site(*arguments):
    port = free_port()
    site = subprocess.Popen([SITE, "--port", str(port), *arguments], stdout=subprocess.DEVNULL)
    wait_listening(port)
    return site, port


def resetting_server():
    """Accepts every connection and resets it at once."""
    server = socket.socket()
    server.bind(("127.0.0.1", 0))
    server.listen(64)

    def serve():
        while True:
            try:
                connection, _ = server.accept()
            except OSError:
                return
            connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            connection.close()

    threading.Thread(target=serve, daemon=True).start()
    return server, server.getsockname()[1]


def idle_connections(port, count):
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, min(hard, count + 256)), hard))
    held = []
    for _ in range(count):
        s = socket.socket()
        s.setblocking(False)
        s.connect_ex(("127.0.0.1", port))
        held.append(s)
    return held


def relay(list_port, product_port):
    """Passes each request on to list_port for a list page, else to product_port, and the
    answer back byte for byte, until either side closes."""
    server = socket.socket()
    server.bind(("127.0.0.1", 0))
    server.listen(64)

    def pipe(source, sink):
        try:
            while chunk := source.recv(65536):
                sink.sendall(chunk)
        except OSError:
            pass
        for s in (source, sink):
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def serve_one(client):
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = client.recv(65536)
            if not chunk:
                client.close()
                return
            head += chunk
        port = list_port if b" /price_left.html" in head.split(b"\r\n", 1)[0] else product_port
        upstream = socket.create_connection(("127.0.0.1", port))
        upstream.sendall(head)
        threading.Thread(target=pipe, args=(client, upstream), daemon=True).start()
        pipe(upstream, client)
        client.close(), upstream.close()

    def serve():
        while True:
            try:
                client, _ = server.accept()
            except OSError:
                return
            threading.Thread(target=serve_one, args=(client,), daemon=True).start()

    threading.Thread(target=serve, daemon=True).start()
    return server, server.getsockname()[1]


def run_pelk(port, script=b"search-all\nshow\n"):
    started = time.monotonic()
    done = subprocess.run([PELK, "--headless", "--site", f"127.0.0.1:{port}"],
                          input=script, capture_output=True)
    took = time.monotonic() - started
    rows, messages, vendors = {}, [], 0
    for line in done.stdout.decode("utf-8", "replace").splitlines():
        fields = line.split("\t")
        if fields[0] == "entry":
            rows.setdefault(int(fields[1]), []).append(fields[3])
        elif fields[0] == "message":
            messages.append(fields[1])
        elif fields[0] == "vendor":
            vendors += 1
    if script != b"search-all\nshow\n":
        return vendors, messages, done.returncode, took
    return rows, messages, done.returncode, took


def shown(rows, messages, expected_products):
    if not rows:
        return "no row changed" + "".join(f"; message \"{m}\"" for m in messages), "0"
    lines = collections.Counter(entries[0].strip() for entries in rows.values())
    kept = sum(len(entries) - 1 for entries in rows.values())
    what = ", ".join(f"{n} × \"{line}\"" for line, n in lines.most_common())
    return what, f"{kept:,} of {expected_products:,}"


def main():
    table = []
    site, port = start_site()
    rows, messages, status, took = run_pelk(port)
    expected = sum(len(entries) - 1 for entries in rows.values())
    table.append(("none", *shown(rows, messages, expected), status, took))
    site.terminate(), site.wait()
    for fault in FAULTS:
        site, port = start_site("--fault", fault)
        rows, messages, status, took = run_pelk(port)
        listed = 14 * MANY_PRODUCTS if fault == "many-products" else expected
        table.append((fault, *shown(rows, messages, listed), status, took))
        site.terminate(), site.wait()

    rows, messages, status, took = run_pelk(free_port())
    table.append(("nothing listens", *shown(rows, messages, expected), status, took))

    server, port = resetting_server()
    rows, messages, status, took = run_pelk(port)
    table.append(("every connection reset", *shown(rows, messages, expected), status, took))
    server.close()

    site, port = start_site()
    held = idle_connections(port, IDLE_CONNECTIONS)
    rows, messages, status, took = run_pelk(port)
    table.append((f"{IDLE_CONNECTIONS:,} idle connections", *shown(rows, messages, expected),
                  status, took))
    for s in held:
        s.close()
    site.terminate(), site.wait()

    print("| site | the 14 rows show | products kept | exit status | time |")
    print("|---|---|---|---|---|")
    for name, what, kept, status, took in table:
        print(f"| {name} | {what} | {kept} | {status} | {took:.2f} s |")

    sound, sound_port = start_site()
    products = []
    for fault in ["none", *PRODUCT_FAULTS]:
        faulty, faulty_port = start_site(*([] if fault == "none" else ["--fault", fault]))
        server, port = relay(sound_port, faulty_port)
        vendors, messages, status, took = run_pelk(port, PICKS)
        what = "; ".join(f"message \"{m}\"" for m in messages) or "no message"
        products.append((fault, f"{vendors} vendors listed, {what}", status, took))
        server.close()
        faulty.terminate(), faulty.wait()
    sound.terminate(), sound.wait()
    print()
    print("| product pages | the vendor comparison of three picks shows | exit status | time |")
    print("|---|---|---|---|")
    for name, what, status, took in products:
        print(f"| {name} | {what} | {status} | {took:.2f} s |")


main()
PYTHON
