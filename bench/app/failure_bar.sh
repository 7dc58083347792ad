#!/usr/bin/env bash
# The failure bar: `pelk --headless` runs "search-all" and "show" against the bundled site with
# each of its faults switched on, against an address where nothing listens, one that resets
# every connection, and the bundled site with 2,000 idle connections open against it; prints one
# Markdown table: what the rows show, the products kept of those the site lists, the exit status
# and the time.
# Everything stays on 127.0.0.1. Run after building (build/); takes about a minute.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -x build/app/pelk ] && [ -x build/site/pelk-site ] ||
  cmake --build build --target pelk pelk-site >/dev/null
exec python3 - "$@" <<'PYTHON'
import collections, resource, socket, struct, subprocess, threading, time

PELK, SITE = "build/app/pelk", "build/site/pelk-site"
FAULTS = ["cut-short", "oversized", "many-products", "close-mid-body", "redirect", "no-answer"]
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


def run_pelk(port):
    started = time.monotonic()
    done = subprocess.run([PELK, "--headless", "--site", f"127.0.0.1:{port}"],
                          input=b"search-all\nshow\n", capture_output=True)
    took = time.monotonic() - started
    rows, messages = {}, []
    for line in done.stdout.decode("utf-8", "replace").splitlines():
        fields = line.split("\t")
        if fields[0] == "entry":
            rows.setdefault(int(fields[1]), []).append(fields[3])
        elif fields[0] == "message":
            messages.append(fields[1])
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


main()
PYTHON
