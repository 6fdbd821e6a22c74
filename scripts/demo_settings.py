#!/usr/bin/env python3
"""What the demo takes from the sample store data.

    demo_settings.py settings <store_data.json> <host>    the terminal's settings store
    demo_settings.py guide <store_data.json> <front end>  where to start each road, at most five lines

The settings: a loopback local server, the sample company and its own branch
(also the branch record, so the staff POS lands on its home page and the
event channel connects at start) and the whole terminal settings tree as the
terminal stores it: its general part names the branch and the terminal, its
card terminal is a PAX at the stand-in. Records are stored as JSON text.
"""
import json
import sys

TERMINAL_NAME = "Front Counter"
# The staff-type flags that are no rights.
NOT_RIGHTS = {"id", "companyID", "name", "paymentPermissions"}


def this_branch(store):
    branches = store["branches"]
    return next((b for b in branches if b.get("isThisBranch")), branches[0])


def settings(store, host):
    branch = this_branch(store)
    setting = {
        "generalSetting": {"general": {"branchName": branch["name"], "terminalName": TERMINAL_NAME}},
        "paymentSetting": {"terminalType": "pax", "ipAddress": host, "requestTip": True},
        "serverSetting": {"localServer": host},
    }
    return {
        "serverIp": host,
        "enableLocalServer": True,
        "companyId": branch["companyID"],
        "branchId": branch["id"],
        "terminalName": TERMINAL_NAME,
        "branch": json.dumps({"id": branch["id"], "companyID": branch["companyID"], "name": branch["name"]}),
        "posTerminalSetting": json.dumps(setting),
    }


def staff_with_pins(store):
    """(name, PIN, tier, rights) of each member who signs in with a PIN."""
    out = []
    for member in store["staffs"]:
        pin = member.get("posPin")
        if not pin or not member.get("active", True):
            continue
        types = [p["staffType"] for p in member.get("permissionsList", []) if p.get("staffType")]
        tier = "/".join(t.get("name", "?") for t in types) or "no staff type"
        if member.get("isSuperUser"):
            rights = "every right"
        else:
            flags = sorted({k for t in types for k, v in t.items() if k not in NOT_RIGHTS and v})
            rights = ", ".join(flags) or "no rights"
        out.append((member.get("nickName") or member.get("firstName", "?"), pin, tier, rights))
    return out


def guide(store, front_end):
    staff = staff_with_pins(store)
    pins = "; ".join(f"{pin} {name} ({tier}: {rights})" for name, pin, tier, rights in staff)
    if front_end == "pos":
        return [
            f"demo: staff PINs: {pins}",
            "demo: orders: Dine In (tables), Stay, To Go, Pick Up, Delivery, Bar on the home page; "
            "send, hold, pay, split and void from the order",
            "demo: Online Order on the home page; orders, summary, payouts, close-out and card transactions "
            "under the home page's more settings",
            "demo: Clock In on the home page; card payments go to the PAX stand-in (tips on the terminal)",
        ]
    if front_end == "handheld":
        return [
            f"demo: staff PINs: {pins}",
            "demo: handheld: a PIN opens the main menu (Dine In, Orders, Summary); the language button "
            "and the more menu (terminal settings, reload) in its bar",
        ]
    if front_end == "kiosk":
        return [
            "demo: kiosk: tap the start screen to order, pay by card at the PAX stand-in or at the counter",
            "demo: kiosk settings: the gear on the start screen, then the access code printed above",
        ]
    if front_end == "tablet":
        return [
            "demo: table-side tablet: pick a table and the guest count, then the menu bar (call service, "
            "language, home); the settings gear takes the tablet access code printed above",
        ]
    if front_end == "presentation-display":
        return ["demo: presentation display: advertising, insert card, then an order of the sample menu"]
    if front_end == "customer-display":
        return [
            "demo: customer display: the staff POS opens it once the store data is loaded; "
            "take an order on the POS to see its lines and totals there",
        ]
    raise SystemExit(f"unknown front end {front_end!r}")


def main(argv):
    if len(argv) != 4 or argv[1] not in ("settings", "guide"):
        raise SystemExit(__doc__)
    with open(argv[2], encoding="utf-8") as f:
        store = json.load(f)
    if argv[1] == "settings":
        json.dump(settings(store, argv[3]), sys.stdout, indent=2)
        sys.stdout.write("\n")
    else:
        print("\n".join(guide(store, argv[3])[:5]))


if __name__ == "__main__":
    main(sys.argv)
