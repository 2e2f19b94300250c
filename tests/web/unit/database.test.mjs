// Drive C:'s database in Node, on an in-memory IndexedDB: transactions that
// keep all or nothing, operations ended when they take too long, and a
// connection the browser closed opened again.
import assert from "node:assert/strict";
import { afterEach, before, mock, test } from "node:test";
import { mockTimers } from "./fake_page.mjs";

// A test that waits for what never comes fails.
const options = { timeout: 20000 };

let db;

before(async () => {
    db = await import("../../../backends/web/page/database.js");
});

afterEach(() => mock.timers.reset());

const bytes = (text) => new TextEncoder().encode(text);

async function stored(name) {
    let found;
    await db.transact([db.FILES], "readonly", (t) => db.requestDone(t.objectStore(db.FILES).get(name))
        .then((result) => { found = result; }));
    return found === undefined ? null : new TextDecoder().decode(found);
}

test("a transaction gives its work's result once it is complete, and keeps all of it", options, async () => {
    const result = await db.transact([db.FILES, db.STAMPS], "readwrite", (t) => {
        t.objectStore(db.FILES).put(bytes("one"), "ONE.SPT");
        t.objectStore(db.STAMPS).put({ stamp: db.newStamp(), time: 1 }, "ONE.SPT");
        return "written";
    });
    assert.equal(result, "written");
    assert.equal(await stored("ONE.SPT"), "one");
    assert.notEqual(db.newStamp(), db.newStamp(), "two saves with one stamp");
});

test("a transaction whose work fails keeps none of it and fails", options, async () => {
    await assert.rejects(db.transact([db.FILES], "readwrite", (t) => {
        t.objectStore(db.FILES).put(bytes("half"), "HALF.SPT");
        throw new Error("the work failed");
    }), /the work failed/);
    await assert.rejects(db.transact([db.FILES], "readwrite", (t) => {
        t.objectStore(db.FILES).put(bytes("half"), "HALF.SPT");
        t.objectStore(db.FILES).add(bytes("again"), "HALF.SPT");   // a second add of the key fails
    }));
    assert.equal(await stored("HALF.SPT"), null);
});

test("an operation that does not finish in time fails, and is told so", options, async () => {
    mockTimers(mock, ["setTimeout"]);
    let late = 0;
    let failed = null;
    db.within(new Promise(() => {}), "a test's read", () => { late += 1; }).catch((error) => { failed = error; });
    mock.timers.tick(9999);
    await new Promise((resolve) => setImmediate(resolve));
    assert.equal(failed, null, "failed before its time");
    assert.equal(late, 0);
    mock.timers.tick(1);
    await new Promise((resolve) => setImmediate(resolve));
    assert.match(failed?.message ?? "", /a test's read did not finish in 10000 ms/);
    assert.equal(late, 1);
    // One that finishes in time is not ended afterwards.
    assert.equal(await db.within(Promise.resolve(7), "a quick read", () => { late += 1; }), 7);
    mock.timers.tick(20000);
    assert.equal(late, 1);
});

test("a connection the browser closed is opened again at the next operation", options, async () => {
    const first = await db.connection();
    assert.equal(await db.connection(), first, "a working connection opened again");
    // The browser closes a connection whose files failed, and says so.
    first.close();
    first.onclose();
    const second = await db.connection();
    assert.notEqual(second, first);
    assert.equal(await stored("ONE.SPT"), "one");
});
