import QtQuick
import QtWebEngine

// The engine's view of one page, made by the page and kept with it. What
// web content may do is fixed here; where it may go the page decides.
WebEngineView {
    id: view
    objectName: "engineWebView"
    required property QtObject page
    anchors.fill: parent
    profile: page.profile
    webChannel: page.channel
    webChannelWorld: page.channelWorld
    settings.javascriptEnabled: page.javaScript
    settings.javascriptCanOpenWindows: false
    settings.javascriptCanAccessClipboard: false
    settings.javascriptCanPaste: false
    settings.localContentCanAccessFileUrls: false
    settings.localContentCanAccessRemoteUrls: false
    settings.allowRunningInsecureContent: false
    settings.pluginsEnabled: false
    settings.screenCaptureEnabled: false
    settings.webRTCPublicInterfacesOnly: true
    settings.allowGeolocationOnInsecureOrigins: false
    settings.autoLoadIconsForPage: false
    settings.unknownUrlSchemePolicy: WebEngineSettings.DisallowUnknownUrlSchemes
    onNavigationRequested: function (request) {
        if (!view.page.allowNavigation(request.url, request.isMainFrame))
            request.reject()
    }
    // No new windows, no device or location access, no file picker.
    onNewWindowRequested: function (request) {}
    onFeaturePermissionRequested: function (origin, feature) { view.grantFeaturePermission(origin, feature, false) }
    onFileDialogRequested: function (request) { request.accepted = true; request.dialogReject() }
    onUrlChanged: view.page.viewAt(view.url)
    // The page's console stays out of the developer log: it may carry what
    // the page shows.
    onJavaScriptConsoleMessage: function (level, message, lineNumber, sourceID) {}
}
