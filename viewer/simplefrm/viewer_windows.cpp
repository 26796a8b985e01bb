/*
 * Owns every window but the main one and makes each the first time its LazyWindow handle is asked
 * for it. MakeOnFirstUse gives each handle a maker. The first ask runs it and records the window
 * in made_ with a callback that nulls the handle, while forgetMakers_ keeps a callback that wipes
 * that maker. Close wipes all makers first, so nothing new is made, then destroys the made windows
 * newest first, nulling each handle before its window goes. The For methods bundle the handles
 * handed to each window that opens others.
 */
#include "viewer/simplefrm/viewer_windows.h"

#include "viewer/dialogs/about_window.h"
#include "viewer/dialogs/area_window.h"
#include "viewer/dialogs/classification_window.h"
#include "viewer/dialogs/coordinate_zoom_window.h"
#include "viewer/dialogs/help_window.h"
#include "viewer/dialogs/label_window.h"
#include "viewer/dialogs/map_tip_window.h"
#include "viewer/dialogs/media_window.h"
#include "viewer/dialogs/metafile_window.h"
#include "viewer/dialogs/point_symbol_window.h"
#include "viewer/dialogs/polygon_symbol_window.h"
#include "viewer/dialogs/query_window.h"
#include "viewer/picture_box.h"
#include "viewer/remote/browser_windows.h"
#include "viewer/remote/geosciml_window.h"
#include "viewer/remote/overlay_mode_window.h"
#include "viewer/remote/search_window.h"
#include "viewer/remote/source_legend_window.h"
#include "viewer/remote/tracking_window.h"

ViewerWindows::ViewerWindows() = default;

// Destruction goes through Close, so handles are nulled and windows destroyed newest first even
// when Close was never called.
ViewerWindows::~ViewerWindows() {
    Close();
}

template <typename Window, typename Make>
void ViewerWindows::Lazily(LazyWindow<Window>& handle, Make make) {
    // The maker captures the handle by reference; here every handle is a member of this object.
    handle.SetMaker([this, &handle, make]() -> Window* {
        std::unique_ptr<Window> window = make();
        Window* made = window.get();
        // Windows are kept as QWidget pointers, so each Window type must derive from QWidget. The
        // paired callback nulls the handle and is run by Close before the window is destroyed.
        made_.push_back({std::move(window), [&handle] { handle = nullptr; }});
        return made;
    });
    forgetMakers_.emplace_back([&handle] { handle.SetMaker({}); });
}

// Nothing is made here. Each lambda runs only when its handle is first asked for, so the f1 they
// capture by reference must still be alive then.
void ViewerWindows::MakeOnFirstUse(TForm1& f1) {
    Lazily(Form2, [this, &f1] {
        // ForIdentifyWindow is called only when the identify window is made, handing it the
        // handles of Form12, Form15, Form16 and Form18.
        return std::make_unique<TForm2>(f1.Identify, f1, f1, f1, ForIdentifyWindow());
    });
    Lazily(Form4,
           [&f1] { return std::make_unique<TForm4>(f1.Classification, *f1.Map1, f1, f1, f1, f1); });
    Lazily(Form5, [&f1] { return std::make_unique<TForm5>(f1, f1, f1, f1); });
    Lazily(Form6, [] { return std::make_unique<TForm6>(); });
    Lazily(Form7, [] { return std::make_unique<TForm7>(); });
    Lazily(Form8, [&f1] { return std::make_unique<TForm8>(f1.Modes, f1); });
    Lazily(Form9,
           [&f1] { return std::make_unique<TForm9>(f1.SymbolEditors, *f1.Map1, f1, f1, f1); });
    Lazily(Form10, [&f1] { return std::make_unique<TForm10>(*f1.Map1, f1); });
    Lazily(Form11,
           [&f1] { return std::make_unique<TForm11>(f1.SymbolEditors, *f1.Map1, f1, f1, f1); });
    Lazily(Form12, [&f1] { return std::make_unique<TForm12>(f1, f1); });
    Lazily(Form13, [&f1] { return std::make_unique<TForm13>(*f1.Map1, f1, f1, f1, f1); });
    Lazily(Form14, [&f1] {
        return std::make_unique<TForm14>(f1.Navigation, f1.Modes, f1.RemoteSource, *f1.Map1, f1, f1,
                                         f1);
    });
    Lazily(Form15, [&f1] { return std::make_unique<TForm15>(f1.Identify); });
    Lazily(Form16, [&f1] { return std::make_unique<TForm16>(f1.Identify); });
    Lazily(Form17, [] { return std::make_unique<TForm17>(); });
    Lazily(Form18, [] { return std::make_unique<TForm18>(); });
    Lazily(Form19, [] { return std::make_unique<TForm19>(); });
    Lazily(Form20, [&f1] {
        return std::make_unique<TForm20>(f1.Navigation, f1.RemoteSource, *f1.Map1, *f1.Image1,
                                         f1.RemoteSources());
    });
    Lazily(Form21,
           [&f1] { return std::make_unique<TForm21>(f1.RemoteSource, f1, *f1.Map1, *f1.Image1); });
    Lazily(Form22, [] { return std::make_unique<TForm22>(); });
    Lazily(Form23, [this, &f1] {
        return std::make_unique<TForm23>(f1.RemoteContext(), f1.RemoteSources(),
                                         ForBuiltInSourcesWindow());
    });
    Lazily(Form24, [this, &f1] {
        return std::make_unique<TForm24>(f1.RemoteContext(), f1.RemoteSources(), ForWmsWindow());
    });
    Lazily(Form25, [] { return std::make_unique<TForm25>(); });
}

void ViewerWindows::Close() {
    // The makers are wiped first, so a window being destroyed that asks for another handle cannot
    // cause a new window to be made.
    for (const auto& forget : forgetMakers_) {
        forget();
    }
    forgetMakers_.clear();
    while (!made_.empty()) {
        // The entry is moved out and popped before anything is destroyed, so made_ holds only the
        // windows still alive while this one goes.
        Made last = std::move(made_.back());
        made_.pop_back();
        // The handle is nulled before the window is destroyed, so the handle never points at a
        // window that is going away.
        last.forget();
        last.window.reset();
    }
}

MainWindowPeers ViewerWindows::ForMainWindow() {
    return {Form2,  Form4,  Form5,  Form6,  Form7,  Form8,  Form9,  Form10, Form11,
            Form12, Form13, Form14, Form15, Form16, Form17, Form20, Form21};
}

IdentifyWindowPeers ViewerWindows::ForIdentifyWindow() {
    return {Form12, Form15, Form16, Form18};
}

BuiltInSourcesPeers ViewerWindows::ForBuiltInSourcesWindow() {
    return {Form5, Form14, Form19, Form24};
}

WmsWindowPeers ViewerWindows::ForWmsWindow() {
    return {Form14, Form18, Form23, Form25};
}

remote::ConnectedSourcesPeers ViewerWindows::ForRemoteSources() {
    return {Form14, Form16, Form19, Form21, Form23, Form24, Form25};
}
