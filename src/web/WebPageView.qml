import QtQuick

// Where a page's web view shows: the page puts its view in here and takes it
// back when this goes, so the same page can show again elsewhere.
Item {
    id: host
    objectName: "webPageView"
    property QtObject page: null
    onPageChanged: if (page) page.attach(host)
    Component.onDestruction: if (page) page.detach(host)
}
