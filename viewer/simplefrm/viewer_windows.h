#pragma once

// Every window but the main one, each behind its handle. The program makes one of these before
// the main window; the main window and the other windows are handed the handles they use. Once
// told how (MakeOnFirstUse), each window is made the first time a handle is asked for it, and is
// then only shown and hidden. The windows go, newest first, in Close() or with this object.

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "viewer/attribfrm/identify_window.h"
#include "viewer/lazy_window.h"
#include "viewer/remote/builtin_sources_window.h"
#include "viewer/remote/connected_sources.h"
#include "viewer/remote/wms_window.h"
#include "viewer/simplefrm/simplefrm.h"

// The windows no other header here declares: the page window, the source legend window, the
// GeoSciML window and the overlay mode window.
class TForm18;
class TForm19;
class TForm22;
class TForm25;

class ViewerWindows final {
  public:
    ViewerWindows();
    ViewerWindows(const ViewerWindows&) = delete;
    ViewerWindows& operator=(const ViewerWindows&) = delete;
    ~ViewerWindows();

    // Each window is made from the main window's state and operations when first asked for.
    void MakeOnFirstUse(TForm1& main);
    // The made windows go, newest first; nothing is made while they go, nor afterwards.
    void Close();

    // What each window that opens others is handed.
    MainWindowPeers ForMainWindow();
    IdentifyWindowPeers ForIdentifyWindow();
    BuiltInSourcesPeers ForBuiltInSourcesWindow();
    WmsWindowPeers ForWmsWindow();
    remote::ConnectedSourcesPeers ForRemoteSources();

    LazyWindow<TForm2> Form2;
    LazyWindow<TForm4> Form4;
    LazyWindow<TForm5> Form5;
    LazyWindow<TForm6> Form6;
    LazyWindow<TForm7> Form7;
    LazyWindow<TForm8> Form8;
    LazyWindow<TForm9> Form9;
    LazyWindow<TForm10> Form10;
    LazyWindow<TForm11> Form11;
    LazyWindow<TForm12> Form12;
    LazyWindow<TForm13> Form13;
    LazyWindow<TForm14> Form14;
    LazyWindow<TForm15> Form15;
    LazyWindow<TForm16> Form16;
    LazyWindow<TForm17> Form17;
    LazyWindow<TForm18> Form18;
    LazyWindow<TForm19> Form19;
    LazyWindow<TForm20> Form20;
    LazyWindow<TForm21> Form21;
    LazyWindow<TForm22> Form22;
    LazyWindow<TForm23> Form23;
    LazyWindow<TForm24> Form24;
    LazyWindow<TForm25> Form25;

  private:
    // A made window, with what clears its handle before it goes.
    struct Made {
        std::unique_ptr<QWidget> window;
        std::function<void()> forget;
    };

    template <typename Window, typename Make>
    void Lazily(LazyWindow<Window>& handle, Make make);

    std::vector<Made> made_;
    std::vector<std::function<void()>> forgetMakers_;
};
