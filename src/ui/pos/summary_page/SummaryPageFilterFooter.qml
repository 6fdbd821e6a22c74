import QtQuick
import Kelth.Controls

// The footer of an open filter list: "Save" closes it, "Clear" unticks all.
Column {
    id: footer
    objectName: "SummaryPageFilterFooter"
    property MultiSelectList list
    readonly property real wf: DesignScale.widthFactor
    padding: 8 * wf
    spacing: 8 * wf

    Rectangle {
        objectName: "filterSave"
        width: footer.width - 2 * footer.padding
        height: 56 * footer.wf
        radius: 6 * footer.wf
        color: Theme.primary
        KelthText { anchors.centerIn: parent; text: I18n.tr("labels.save"); color: "white"; font.pixelSize: 22 * footer.wf; font.bold: true }
        MouseArea { anchors.fill: parent; onClicked: footer.list.close() }
    }
    Rectangle {
        objectName: "filterClear"
        width: footer.width - 2 * footer.padding
        height: 56 * footer.wf
        radius: 6 * footer.wf
        color: "white"
        border.width: 2
        border.color: Theme.primary
        KelthText { anchors.centerIn: parent; text: I18n.tr("labels.clear"); color: Theme.primary; font.pixelSize: 22 * footer.wf; font.bold: true }
        MouseArea { anchors.fill: parent; onClicked: footer.list.clear() }
    }
}
