package com.velmora.game;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Set;
import javax.imageio.ImageIO;
import java.util.List;
import java.util.Map;

// Loads libvelmora.so and drives it the way the app's Java side does; the harness library beside
// it reads back what the game did. Arguments: the library, the harness library, the asset folder
// (holding "480"), a data folder, the store-page link the build compiled in.
public class HarnessMain {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            System.err.println("FAILED: " + what);
            failures++;
        }
    }

    private static Map<String, String> state(HarnessProbe probe) {
        Map<String, String> values = new HashMap<>();
        for (String pair : probe.nativeTestState().split(" ")) {
            String[] kv = pair.split("=", 2);
            values.put(kv[0], kv[1]);
        }
        return values;
    }

    private static long frames(HarnessProbe probe) {
        return Long.parseLong(state(probe).get("frames"));
    }

    // How many different colours a saved frame holds (sampled on a grid).
    private static int colours(File png) {
        try {
            BufferedImage image = ImageIO.read(png);
            if (image == null) {
                return 0;
            }
            Set<Integer> seen = new HashSet<>();
            for (int y = 0; y < image.getHeight(); y += 8) {
                for (int x = 0; x < image.getWidth(); x += 8) {
                    seen.add(image.getRGB(x, y));
                }
            }
            check(image.getWidth() == 1280 && image.getHeight() == 720,
                    "the frame has the surface size, got " + image.getWidth() + " x "
                            + image.getHeight());
            return seen.size();
        } catch (IOException e) {
            return 0;
        }
    }

    private static long steps(HarnessProbe probe) {
        return Long.parseLong(state(probe).get("steps"));
    }

    private static double dropped(HarnessProbe probe) {
        return Double.parseDouble(state(probe).get("dropped"));
    }

    private static double levelTime(HarnessProbe probe) {
        return Double.parseDouble(state(probe).get("levelTime"));
    }

    // Renders `calls` frames, `callsPerSecond` of them a second of wall time, as a display of
    // that rate would ask for them. Returns the wall time from the first call to the start of
    // the last one (what the game's clock has seen by then) and to the end of the run.
    private static double[] renderAt(VelmoraRenderer renderer, int callsPerSecond, int calls) {
        final long start = System.nanoTime();
        final long interval = 1_000_000_000L / callsPerSecond;
        long lastCall = start;
        for (int i = 1; i <= calls; i++) {
            lastCall = System.nanoTime();
            renderer.nativeRender();
            final long wake = start + i * interval;
            long wait;
            while (i < calls && (wait = wake - System.nanoTime()) > 0) {
                try {
                    Thread.sleep(wait / 1_000_000L, (int) (wait % 1_000_000L));
                } catch (InterruptedException e) {
                    Thread.currentThread().interrupt();
                    break;
                }
            }
        }
        return new double[] {(lastCall - start) / 1e9, (System.nanoTime() - start) / 1e9};
    }

    // The game runs fixed 1/60 s steps by the real clock whatever the display's rate: a step is
    // due for each 1/60 s of wall time, at most a few after a stall, none for time spent in
    // the background.
    private static void checkRealTimeSteps(VelmoraRenderer renderer, HarnessProbe probe) {
        probe.nativeTestOpenLevel(1, 1, "night");
        renderAt(renderer, 60, 30);
        check(levelTime(probe) >= 0, "a level is running, levelTime=" + levelTime(probe));

        for (int rate : new int[] {120, 30}) {
            final long stepsBefore = steps(probe);
            final long framesBefore = frames(probe);
            final double droppedBefore = dropped(probe);
            final double clockBefore = levelTime(probe);
            final double[] times = renderAt(renderer, rate, 2 * rate);
            final double wall = times[1];
            final long ran = steps(probe) - stepsBefore;
            // A busy machine stalls the calls now and then; the time dropped after a stall is
            // not made up, by design.
            final double counted = times[0] - (dropped(probe) - droppedBefore);
            check(frames(probe) - framesBefore == 2 * rate,
                    "at " + rate + " Hz every call draws a frame");
            // (the first call also counts the little time since the call before the run)
            check(ran <= wall * 60.0 + 6,
                    "at " + rate + " Hz, " + wall + " s of wall time ran " + ran
                            + " steps: more than real time");
            check(ran >= counted * 60.0 - 3,
                    "at " + rate + " Hz, " + counted + " s of counted wall time ran only " + ran
                            + " steps");
            final double advanced = levelTime(probe) - clockBefore;
            check(advanced >= ran / 60.0 - 1.0 && advanced <= ran / 60.0 + 1.0,
                    "at " + rate + " Hz the level clock advanced " + advanced + " s in " + ran
                            + " steps");
        }

        long before = steps(probe);
        try {
            Thread.sleep(500);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        renderer.nativeRender();
        final long afterStall = steps(probe) - before;
        check(afterStall >= 1 && afterStall <= 4,
                "a half-second stall catches up a few steps only, ran " + afterStall);

        renderer.nativeOnPause();
        try {
            Thread.sleep(300);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        renderer.nativeOnResume();
        before = steps(probe);
        renderer.nativeRender();
        check(steps(probe) == before, "time in the background runs no steps");
        renderAt(renderer, 60, 6);
        check(steps(probe) > before, "the game goes on after coming back");
    }

    private static int fingers(HarnessProbe probe) {
        return Integer.parseInt(state(probe).get("fingers"));
    }

    // An app may deliver its touches on a thread of its own while the GL thread draws: the game
    // takes every one of them and goes on drawing. The thread sends as fast as it can for a
    // second and a half, so that the queue grows while frames take it, again and again.
    private static void checkTouchesFromAnotherThread(VelmoraRenderer renderer,
            HarnessProbe probe) {
        final long sendFor = 1_500_000_000L;
        final int[] held = {200, 201, 202};
        Thread app = new Thread(() -> {
            final long start = System.nanoTime();
            for (int i = 0; System.nanoTime() - start < sendFor; i++) {
                final int id = 100 + i % 8;
                renderer.nativeTouchesBegin(id, 640f, 250f);
                renderer.nativeTouchesMove(id, 642f, 252f);
                renderer.nativeTouchesEnd(id, 642f, 252f);
            }
            // Fingers left down show that the last touches arrived as well as the first.
            for (int id : held) {
                renderer.nativeTouchesBegin(id, 640f, 250f);
            }
        });
        final long before = frames(probe);
        app.start();
        while (app.isAlive()) {
            renderer.nativeRender();
        }
        try {
            app.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        renderAt(renderer, 60, 6);
        check(frames(probe) >= before + 6, "frames go on while another thread sends touches");
        check(fingers(probe) == held.length,
                "every touch from the other thread arrived: " + fingers(probe) + " fingers down, "
                        + held.length + " expected");
        for (int id : held) {
            renderer.nativeTouchesEnd(id, 640f, 250f);
        }
        renderAt(renderer, 60, 6);
        check(fingers(probe) == 0, "the held fingers were lifted, " + fingers(probe) + " down");
    }

    // A later surface-changed call of another size (the phone turned to its other side, folded
    // or split) refits the running screen exactly as a start at that size lays it out.
    private static void checkSurfaceChanges(String[] args) {
        final int[][] pairs = {
            {800, 480, 2400, 1080}, {2400, 1080, 800, 480},
            {2048, 1536, 2340, 1080}, {1280, 720, 2048, 1536},
        };
        for (int[] pair : pairs) {
            final String what = pair[0] + "x" + pair[1] + " to " + pair[2] + "x" + pair[3];
            VelmoraRenderer renderer = new VelmoraRenderer();
            HarnessProbe probe = new HarnessProbe();
            renderer.nativeSetPaths(args[2], args[3]);
            renderer.nativeInit(pair[0], pair[1]);
            for (int i = 0; i < 200 && !state(probe).get("screen").equals("menu"); i++) {
                renderAt(renderer, 60, 2);
            }
            check(state(probe).get("screen").equals("menu"), what + ": the main menu is up");
            // past the fade that brings it in
            renderAt(renderer, 60, 75);
            renderer.nativeInit(pair[2], pair[3]);
            renderAt(renderer, 60, 3);
            checkLayout(probe, what + ", main menu", pair[2], pair[3]);

            probe.nativeTestOpenLevel(1, 1, "day");
            renderAt(renderer, 60, 10);
            check(state(probe).get("screen").equals("level"), what + ": the level is open");
            final double clock = levelTime(probe);
            renderer.nativeInit(pair[0], pair[1]);
            renderAt(renderer, 60, 3);
            checkLayout(probe, what + ", back, level 1-1", pair[0], pair[1]);
            check(state(probe).get("screen").equals("level") && levelTime(probe) >= clock,
                    what + ": the level runs on with its clock");
            renderer.nativeOnDestroy();
        }
    }

    private static void checkLayout(HarnessProbe probe, String what, int width, int height) {
        Map<String, String> now = state(probe);
        check(Float.parseFloat(now.get("scaleW")) == width / 800f
                        && Float.parseFloat(now.get("scaleH")) == height / 480f,
                what + ": the scale factors of the new size, got " + now.get("scaleW") + ", "
                        + now.get("scaleH"));
        String faults = probe.nativeTestLayoutFaults();
        check(faults.isEmpty(), what + ": " + faults);
    }

    private static void expectCalls(List<String> expected, String what) {
        check(VelmoraActivity.calls.equals(expected),
                what + ": expected " + expected + ", got " + VelmoraActivity.calls);
        VelmoraActivity.calls.clear();
    }

    // The Java side gave no files folder ("no-paths") or one that cannot hold the store
    // ("bad-data"): the progress lives in memory, and the player is told before the game starts.
    // The app may hand the level screen any world number: one beyond every level opens the
    // level's "could not be loaded" screen, and the game runs on.
    private static void checkWorldsBeyondThePack(VelmoraRenderer renderer, HarnessProbe probe) {
        for (int world : new int[] {Integer.MAX_VALUE, Integer.MIN_VALUE}) {
            final long before = frames(probe);
            probe.nativeTestOpenLevel(world, 1, "day");
            renderAt(renderer, 60, 30);
            check(frames(probe) == before + 30, "world " + world + " leaves the game running");
            check(levelTime(probe) == 0, "world " + world + " opens a level that never starts, "
                    + "levelTime=" + levelTime(probe));
        }
    }

    private static void checkWithoutUsablePaths(String[] args, String mode) {
        VelmoraRenderer renderer = new VelmoraRenderer();
        HarnessProbe probe = new HarnessProbe();
        if (mode.equals("bad-data")) {
            File notAFolder = new File(args[3], "not-a-folder");
            notAFolder.getParentFile().mkdirs();
            try {
                new java.io.FileOutputStream(notAFolder).close();
            } catch (IOException e) {
                check(false, "cannot make the file " + notAFolder);
            }
            renderer.nativeSetPaths(args[2], notAFolder.getPath());
        } else {
            check(mode.equals("no-paths"), "mode " + mode);
        }
        renderer.nativeInit(800, 480);
        renderAt(renderer, 60, 10);
        Map<String, String> started = state(probe);
        check(started.get("store").equals("0"), mode + ": no store file is open");
        check(started.get("notice").equals("1"), mode + ": the player is told first");
        renderer.nativeTouchesBegin(0, 400f, 240f);
        renderer.nativeTouchesEnd(0, 400f, 240f);
        renderAt(renderer, 60, 10);
        check(state(probe).get("notice").equals("0"), mode + ": a tap goes on to the game");
        renderer.nativeOnDestroy();
    }

    public static void main(String[] args) {
        System.load(args[0]);
        System.load(args[1]);
        if (args.length > 5) {
            checkWithoutUsablePaths(args, args[5]);
            if (failures > 0) {
                System.err.println(failures + " check(s) failed");
                System.exit(1);
            }
            System.out.println("java harness (" + args[5] + "): all checks passed");
            System.exit(0);
        }
        VelmoraRenderer renderer = new VelmoraRenderer();
        HarnessProbe probe = new HarnessProbe();
        renderer.nativeSetPaths(args[2], args[3]);
        String storeLink = args[4];

        renderer.nativeInit(1280, 720);
        Map<String, String> started = state(probe);
        check(started.get("launches").equals("1"), "first initialisation launches the game");
        check(started.get("restores").equals("0"), "first initialisation restores nothing");
        check(started.get("renderer").equals("1"), "an offscreen context and renderer exist");
        check(started.get("store").equals("1") && started.get("notice").equals("0"),
                "with both folders given the store is open and nothing needs telling");

        renderAt(renderer, 60, 120);
        check(frames(probe) == 120, "120 renders draw 120 frames, drew " + frames(probe));
        File shot = new File(args[3], "frame120.png");
        check(probe.nativeTestSaveFrame(shot.getPath()), "the drawn frame can be read back");
        check(colours(shot) > 1, "the frame shows the game, not one flat colour");

        renderer.nativeTouchesBegin(0, 640f, 360f);
        renderer.nativeTouchesMove(0, 650f, 370f);
        renderer.nativeTouchesEnd(0, 650f, 370f);
        renderer.nativeTouchesBegin(1, 10f, 10f);
        renderer.nativeTouchesCancel(1, 10f, 10f);
        renderer.nativeRender();

        renderer.nativeOnPause();
        Map<String, String> paused = state(probe);
        check(paused.get("paused").equals("1") && paused.get("animating").equals("0"),
                "pause stops the engine and the animation");
        long before = frames(probe);
        renderer.nativeRender();
        check(frames(probe) == before, "no frame is drawn while in the background");
        renderer.nativeOnResume();
        Map<String, String> resumed = state(probe);
        check(resumed.get("paused").equals("0") && resumed.get("animating").equals("1"),
                "resume restarts the engine and the animation");

        renderer.nativeInit(1280, 720);
        Map<String, String> restored = state(probe);
        check(restored.get("launches").equals("1"), "a second initialisation does not relaunch");
        check(restored.get("restores").equals("1"), "a second initialisation restores GL state");
        before = frames(probe);
        for (int i = 0; i < 10; i++) {
            renderer.nativeRender();
        }
        check(frames(probe) == before + 10, "the running game goes on after the restore");

        checkRealTimeSteps(renderer, probe);
        checkTouchesFromAnotherThread(renderer, probe);
        checkWorldsBeyondThePack(renderer, probe);

        probe.nativeTestOpenUrl("https://a.example/x\n\ny z");
        expectCalls(List.of("openURL https://a.example/xy z"), "openURL without line feeds");
        probe.nativeTestMailUs();
        expectCalls(List.of("OpenEmailUs Love the game Velmora! Download it now: " + storeLink),
                "the recommendation mail");
        probe.nativeTestPostToFacebook("Parked!\nScore 300");
        check(VelmoraActivity.calls.size() == 1
                        && VelmoraActivity.calls.get(0).contains("&caption=Parked%21%20Score%20300&"),
                "the feed post reaches openURL, got " + VelmoraActivity.calls);
        VelmoraActivity.calls.clear();
        probe.nativeTestUnusedBridge("text");
        expectCalls(List.of(), "methods the activity lacks are skipped silently");

        renderer.nativeBackKey();
        renderer.nativeRender();

        renderer.nativeOnDestroy();
        check(state(probe).get("renderer").equals("0"), "the activity's end stops the game");

        checkSurfaceChanges(args);

        if (failures > 0) {
            System.err.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("java harness: all checks passed");
        System.exit(0);
    }
}
