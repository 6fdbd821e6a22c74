import QtQuick
import Kelth.Controls
import Kelth.Pos

// Which information lines the plan writes on occupied tables; at most two
// are on (the controller decides).
Item {
    id: strip
    objectName: "FloorPlanSetting"
    required property FloorPlanController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    height: 70 * hf

    Row {
        id: row
        anchors.fill: parent
        anchors.margins: 5 * strip.wf
        spacing: 5 * strip.wf
        Repeater {
            model: strip.controller.settingLines
            Button {
                id: line
                required property var modelData
                objectName: "settingLine_" + modelData.line
                width: (row.width - 4 * row.spacing) / 5
                height: 60 * strip.hf
                noBorder: true
                backgroundColor: modelData.on ? Theme.primary : Theme.primaryLight
                readonly property color ink: modelData.on ? "white" : Theme.textSelection
                content: Component {
                    Row {
                        spacing: 20 * strip.wf
                        KelthIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            codePoint: line.modelData.glyph
                            color: line.ink
                            font.pixelSize: 24 * strip.ff
                        }
                        KelthText {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, line.width - 80 * strip.wf)
                            elide: Text.ElideRight
                            text: I18n.tr("tableStatusSetting." + line.modelData.line)
                            color: line.ink
                            font.bold: true
                            font.pixelSize: 18 * strip.ff
                        }
                    }
                }
                onPressed: strip.controller.toggleSettingLine(modelData.line)
            }
        }
    }
}
