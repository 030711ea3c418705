// The page around the game: the saved game and the preferences kept in IndexedDB, the
// loading indicator, and what the game is told when the page is hidden. Loaded before
// velmor.js, which reads this Module.
"use strict";

(function () {
  const dataDir = "/velmor";
  const loading = document.getElementById("loading");
  const status = document.getElementById("status");
  const bar = document.querySelector("#bar div");

  // What a test (or a curious player in the console) can read of the page.
  const page = {
    started: false,        // the game's first frame is drawn
    firstFrameMs: null,    // when, after navigation
    persisting: false,     // a copy to IndexedDB is under way
    persisted: 0,          // copies to IndexedDB finished
    frames: 0,             // animation frames since the game started loading
    failures: [],          // what went wrong, in words
  };
  window.velmorPage = page;

  function fail(message) {
    page.failures.push(message);
    status.textContent = message;
    loading.classList.add("failed");
    loading.style.display = "flex";
  }

  // The files live in memory and are copied to IndexedDB after each save and preference
  // write (the game asks through Module.velmorPersist); writes that come while a copy is
  // under way are taken by one more copy after it.
  let again = false;
  function persist() {
    if (page.persisting) {
      again = true;
      return;
    }
    page.persisting = true;
    FS.syncfs(false, function (error) {
      page.persisting = false;
      if (error) {
        page.failures.push("saving to the browser's storage failed: " + error);
      } else {
        page.persisted += 1;
      }
      if (again) {
        again = false;
        persist();
      }
    });
  }

  const Module = {
    canvas: document.getElementById("canvas"),
    arguments: ["--data-dir", dataDir],
    velmorPersist: persist,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      // "Downloading data... (12/34)" while the files come in.
      const parts = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (parts) {
        bar.style.width = (100 * Number(parts[1]) / Number(parts[3])).toFixed(0) + "%";
      }
    },
    // The data directory is IndexedDB's copy, loaded before the game starts.
    preRun: [function () {
      FS.mkdir(dataDir);
      FS.mount(IDBFS, {}, dataDir);
      addRunDependency("velmor-saves");
      status.textContent = "Loading your game\u2026";
      FS.syncfs(true, function (error) {
        if (error) {
          page.failures.push("the browser's storage could not be read: " + error);
        }
        removeRunDependency("velmor-saves");
      });
    }],
    onRuntimeInitialized: function () {
      // The game starts right after this and draws its first frame at the next animation
      // frame but one; then the indicator goes.
      let frames = 0;
      requestAnimationFrame(function shown() {
        if (!page.started && Module.calledRun && ++frames >= 2) {
          page.started = true;
          page.firstFrameMs = performance.now();
          loading.style.display = "none";
        }
        page.frames += 1;  // the page's frames, each of which the game draws once
        requestAnimationFrame(shown);
      });
    },
    onAbort: function (what) { fail("Velmor stopped: " + what + ". Reload the page to play on."); },
  };
  window.Module = Module;

  // Sent to the background or left: saved at once, as a phone's game is.
  function hidden() {
    if (page.started && typeof Module._velmor_page_hidden === "function") {
      Module._velmor_page_hidden();
    }
  }
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") {
      hidden();
    }
  });
  window.addEventListener("pagehide", hidden);

  // Test hooks: where a widget is on the canvas, whether a text is shown, the game's state.
  page.where = function (label) {
    return JSON.parse(Module.UTF8ToString(Module.ccall("velmor_where", "number", ["string"], [label])));
  };
  page.shows = function (text) {
    return Module.ccall("velmor_shows", "number", ["string"], [text]) === 1;
  };
  page.game = function () {
    return JSON.parse(Module.UTF8ToString(Module._velmor_game()));
  };

  window.addEventListener("error", function (event) {
    if (!page.started) {
      fail("Velmor could not start: " + event.message);
    }
  });
})();
